#pragma once
// Tweens: values that move from where they are to an end over time, on the
// engine's tween manager. Factories (Tween::Move, Tween::To, Tween::Sequence)
// start a tween at once and return a handle for fluent options and control:
//
//     Tween::Scale(transform, 1.1f, 0.25f).SetEase(Ease::InOutSine).OnComplete([&] { ... });
//
// A handle is an id: copying it is free, and one whose tween has finished or
// been killed reads as inactive and ignores every call. A tween or sequence
// stops at once, with no further callbacks, when an object it animates (or
// its SetTarget object) is destroyed.
#include <concepts>
#include <functional>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Axis.h"
#include "engine/core/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class AnimationCurve;
class Object;
class Transform;
class Sequence;

// Queries and control shared by tweens and sequences.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(const TweenId& id) : _id(id) {}

    const TweenId& id() const { return _id; }
    // Not yet killed (finished tweens are killed unless auto-kill is off).
    bool IsActive() const;
    // Active, not paused and not complete (a delay still running counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop, or all of them (infinity for endless loops); a sequence's length.
    float Duration(bool includeLoops = true) const;
    // Time played since the start, not counting the delay.
    float Elapsed(bool includeLoops = true) const;

    // Jumps to the end, runs OnComplete, and is killed if auto-kill is on. A
    // sequence skips its inserted callbacks and nested ones unless withCallbacks.
    // A tween that loops forever has no end and ignores it.
    void Complete(bool withCallbacks = false) const;
    // Stops it for good (OnKill runs); with `complete`, jumps to the end first.
    void Kill(bool complete = false) const;

    bool operator==(const TweenHandle& other) const { return _id == other._id; }

protected:
    void DoSetEase(Ease ease, float overshootOrAmplitude, float period);
    void DoSetEaseCurve(const AnimationCurve& curve);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetUpdate(bool unscaledTime);
    void DoSetAutoKill(bool autoKill);
    void DoSetTarget(Object* target);
    void DoSetRelative(bool relative);
    void DoSetCallback(int kind, std::function<void()> callback, bool replace);
    void DoPlay();
    void DoPause();
    void DoRestart(bool includeDelay);

    TweenId _id;
};

// Fluent options, returning the handle's own type so chains keep it.
template <class Self>
class TweenControls : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // Unset means the default ease. The overshoot is the back eases' (amplitude for elastic).
    Self& SetEase(Ease ease) { return DoSetEase(ease, kDefaultEaseOvershoot, 0), self(); }
    Self& SetEase(Ease ease, float overshoot) { return DoSetEase(ease, overshoot, 0), self(); }
    Self& SetEase(Ease ease, float amplitude, float period) { return DoSetEase(ease, amplitude, period), self(); }
    // Progress follows the curve from time 0 to its last key.
    Self& SetEase(const AnimationCurve& curve) { return DoSetEaseCurve(curve), self(); }
    Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
    // -1 loops forever (inside a sequence that counts as one loop).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return DoSetLoops(loops, type), self(); }
    // True: runs on unscaled time, so it goes on at time scale 0.
    Self& SetUpdate(bool unscaledTime) { return DoSetUpdate(unscaledTime), self(); }
    // Off: the tween stays after completing, so it can be restarted.
    Self& SetAutoKill(bool autoKill = true) { return DoSetAutoKill(autoKill), self(); }
    // The object Tween::Kill(target) finds it by; its destruction stops the tween.
    Self& SetTarget(Object* target) { return DoSetTarget(target), self(); }
    // The end is an offset from the value at the start.
    Self& SetRelative(bool relative = true) { return DoSetRelative(relative), self(); }

    // On... replaces the callbacks of that kind; AddOn... adds one more.
    Self& OnStart(std::function<void()> f) { return DoSetCallback(0, std::move(f), true), self(); }
    Self& OnUpdate(std::function<void()> f) { return DoSetCallback(1, std::move(f), true), self(); }
    Self& OnStepComplete(std::function<void()> f) { return DoSetCallback(2, std::move(f), true), self(); }
    Self& OnComplete(std::function<void()> f) { return DoSetCallback(3, std::move(f), true), self(); }
    Self& OnKill(std::function<void()> f) { return DoSetCallback(4, std::move(f), true), self(); }
    Self& AddOnStart(std::function<void()> f) { return DoSetCallback(0, std::move(f), false), self(); }
    Self& AddOnUpdate(std::function<void()> f) { return DoSetCallback(1, std::move(f), false), self(); }
    Self& AddOnStepComplete(std::function<void()> f) { return DoSetCallback(2, std::move(f), false), self(); }
    Self& AddOnComplete(std::function<void()> f) { return DoSetCallback(3, std::move(f), false), self(); }
    Self& AddOnKill(std::function<void()> f) { return DoSetCallback(4, std::move(f), false), self(); }

    Self& Play() { return DoPlay(), self(); }
    // Made paused, a tween waits (delay included) until Play or Restart.
    Self& Pause() { return DoPause(), self(); }
    // Back to the start values and playing; the delay runs again unless told not to.
    Self& Restart(bool includeDelay = true) { return DoRestart(includeDelay), self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

template <class T>
concept TweenableValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
                         std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> || std::same_as<T, Color>;

class Tween : public TweenControls<Tween> {
public:
    using TweenControls::TweenControls;
    using TweenHandle::Kill;

    // ---- transforms (the transform is the target) --------------------------------
    static Tween Move(Transform& t, const glm::vec3& to, float duration, bool snapping = false);
    static Tween MoveX(Transform& t, float to, float duration, bool snapping = false);
    static Tween MoveY(Transform& t, float to, float duration, bool snapping = false);
    static Tween MoveZ(Transform& t, float to, float duration, bool snapping = false);
    static Tween LocalMove(Transform& t, const glm::vec3& to, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform& t, float to, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform& t, float to, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform& t, float to, float duration, bool snapping = false);
    // Moves only the axes not in `ignored`; the others keep whatever they hold meanwhile.
    static Tween MoveIgnoringAxes(Transform& t, const glm::vec3& to, float duration, Axis ignored,
                                  bool snapping = false);

    // `count` hops of `power` height while travelling to `to`; a sequence whose
    // ease (the default ease to begin with) shapes the whole flight.
    static engine::Sequence Jump(Transform& t, const glm::vec3& to, float power, int count, float duration,
                                 bool snapping = false);
    static engine::Sequence LocalJump(Transform& t, const glm::vec3& to, float power, int count, float duration,
                                      bool snapping = false);

    // Euler degrees; FastBeyond360 keeps turns past 360 (use it for spins).
    static Tween Rotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform& t, const glm::quat& to, float duration);
    static Tween LocalRotateQuaternion(Transform& t, const glm::quat& to, float duration);
    // Turns to face `point` (taken when the tween starts), using only the
    // constrained axes (None: all of them).
    static Tween LookAt(Transform& t, const glm::vec3& point, float duration, Axis constraint = Axis::None,
                        const glm::vec3& up = {0, 1, 0});

    static Tween Scale(Transform& t, const glm::vec3& to, float duration);
    static Tween Scale(Transform& t, float uniform, float duration);
    static Tween ScaleX(Transform& t, float to, float duration);
    static Tween ScaleY(Transform& t, float to, float duration);
    static Tween ScaleZ(Transform& t, float to, float duration);

    // Swings about the start and back to it: `vibrato` swings a second (at
    // least two in all); elasticity 0..1 is how far each swing goes back past the start.
    static Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1, bool snapping = false);
    static Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1);

    // Random swings about the start (local position, rotation in degrees, or
    // scale) of up to `strength` per axis; each swing turns back within
    // `randomness` degrees (0..180) of the last; fadeOut shrinks them to nothing.
    static Tween ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tween ShakeRotation(Transform& t, float duration, const glm::vec3& strength = {90, 90, 90},
                               int vibrato = 10, float randomness = 90, bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tween ShakeScale(Transform& t, float duration, const glm::vec3& strength = {1, 1, 1}, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true,
                            ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

    // ---- any value, read once at the start and written every step ------------------
    //     Tween::To([&] { return weight; }, [&](float w) { SetWeight(w); }, 1.0f, 0.5f);
    // The type comes from `to` (1 makes an int tween, whose values are rounded
    // half to even). Set a target when the setter reaches an object.
    template <TweenableValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration);
    // Only the alpha of a colour.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to, float duration);

    // ---- the manager ----------------------------------------------------------------
    static engine::Sequence Sequence();
    // Kills the top-level tweens and sequences whose target this is.
    static void Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    // Whether a top-level tween of this target is playing.
    static bool IsTweening(const Object* target);
    // Reserves room (the game uses 512 and 128); more still work.
    static void SetCapacity(int tweens, int sequences);
    // The ease new tweens get (Unset and sequences excepted); out-quad to begin with.
    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);
    static void SetDefaultAutoKill(bool autoKill);
};

// A timeline of tweens and callbacks, played as one tween. Build it before it
// first runs (the frame it is made): later changes are ignored with a warning.
class Sequence : public TweenControls<Sequence> {
public:
    using TweenControls::TweenControls;

    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    // Alongside the last tween appended, joined or inserted.
    Sequence& Join(const Tween& tween);
    // At `time` seconds into the timeline (a tween's delay moves it later).
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);

    operator Tween() const { return Tween(_id); }
};

}  // namespace engine
