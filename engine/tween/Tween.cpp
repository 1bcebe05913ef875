/*
 * Turns calls on small copyable handles into reads and writes of the slots a TweenManager owns. A
 * call on a handle looks its id up afresh and does nothing, or returns zero or false, when the
 * tween is gone. Simple options are written straight into the slot, timing options only while the
 * tween is not nested, and playback, targets and sequence building are passed to the manager.
 * Static kills and queries go through the current engine and do without a manager if there is
 * none, while creating tweens and changing defaults use TweenManager::Current().
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using namespace tween_detail;

namespace {

// Null in two cases: no manager owns the id, or its manager no longer has a tween for it. Callers
// must test the result and not keep it, since a handle can outlive its tween.
TweenManager::Data* Find(const TweenId& id) {
    TweenManager* manager = TweenManager::Owning(id);
    return manager ? manager->Resolve(id) : nullptr;
}

// Timing belongs to the sequence once a tween is nested in one.
TweenManager::Data* FindRoot(const TweenId& id) {
    // A nested tween gives null, so delay, loops, update mode and auto-kill are silently ignored
    // on it and must be set before it is appended. Ease and callbacks go through Find and can
    // still be set.
    TweenManager::Data* t = Find(id);
    return (t && t->state == SlotState::Root) ? t : nullptr;
}

// Every tweenable type travels as a vec4 with its spare components at 0, and the slot's Property
// tells which type it was. Ints become floats, which are exact only up to 16777216 in size.
glm::vec4 ToVec4(float v) { return {v, 0, 0, 0}; }
glm::vec4 ToVec4(int v) { return {static_cast<float>(v), 0, 0, 0}; }
glm::vec4 ToVec4(const glm::vec2& v) { return {v, 0, 0}; }
glm::vec4 ToVec4(const glm::vec3& v) { return {v, 0}; }
glm::vec4 ToVec4(const glm::vec4& v) { return v; }
glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Must match TweenableValue: a new type needs an entry here, a ToVec4 overload and an
// instantiation of Tween::To below.
template <class T> constexpr Property PropertyOf();
template <> constexpr Property PropertyOf<float>() { return Property::Float; }
template <> constexpr Property PropertyOf<int>() { return Property::Int; }
template <> constexpr Property PropertyOf<glm::vec2>() { return Property::Vec2; }
template <> constexpr Property PropertyOf<glm::vec3>() { return Property::Vec3; }
template <> constexpr Property PropertyOf<glm::vec4>() { return Property::Vec4; }
template <> constexpr Property PropertyOf<Color>() { return Property::Color; }

}  // namespace

// ---- handle ---------------------------------------------------------------------------

bool TweenHandle::IsActive() const { return Find(_id) != nullptr; }

// Checks `complete` as well, so a finished tween kept alive with auto-kill off doesn't read as
// playing.
bool TweenHandle::IsPlaying() const {
    const TweenManager::Data* t = Find(_id);
    return t && t->playing && !t->complete;
}

// False once the tween is killed, so with auto-kill on a finished tween soon reads as not
// complete; OnComplete is the way to learn of the end.
bool TweenHandle::IsComplete() const {
    const TweenManager::Data* t = Find(_id);
    return t && t->complete;
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenManager::Data* t = Find(_id);
    if (!t) return 0;
    if (!includeLoops) return t->duration;
    // Endless loops are stored as a negative count and would otherwise give a finite length. Three
    // loops of 0.5 s give 1.5.
    if (t->loops < 0) return std::numeric_limits<float>::infinity();
    return t->duration * static_cast<float>(std::max(1, t->loops));
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenManager::Data* t = Find(_id);
    if (!t || !t->started) return 0;
    if (!includeLoops) return t->position;
    // `loop` counts the loops already finished: 0.5 s into the second loop of a 2 s tween is 2 * 1
    // + 0.5 = 2.5.
    return t->duration * static_cast<float>(t->loop) + t->position;
}

void TweenHandle::Complete(bool withCallbacks) const {
    if (TweenManager* m = TweenManager::Owning(_id)) m->Complete(_id, withCallbacks);
}

void TweenHandle::Kill(bool complete) const {
    if (TweenManager* m = TweenManager::Owning(_id)) m->Kill(_id, complete);
}

void TweenHandle::DoSetEase(Ease ease, float overshootOrAmplitude, float period) {
    TweenManager::Data* t = Find(_id);
    if (!t) return;
    // Settled now, not while playing, so a later SetDefaultEase doesn't change this tween.
    if (ease == Ease::Unset) ease = Tween::defaultEase();
    if (ease == Ease::Custom) return;  // only SetEase(curve) makes a custom ease
    t->ease = ease;
    // Shape values are stored whatever the ease, and one that isn't finite falls back to its
    // default, so NaN can't spread into the tweened value.
    t->extras->overshoot = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : kDefaultEaseOvershoot;
    t->extras->period = std::isfinite(period) ? period : 0;
}

void TweenHandle::DoSetEaseCurve(const AnimationCurve& curve) {
    TweenManager::Data* t = Find(_id);
    if (!t) return;
    t->ease = Ease::Custom;
    t->extras->easeCurve = curve;
}

void TweenHandle::DoSetDelay(float seconds) {
    // Negative, infinite and NaN delays all become 0; an infinite one would keep the tween from
    // ever starting.
    if (TweenManager::Data* t = FindRoot(_id)) t->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
    TweenManager::Data* t = FindRoot(_id);
    if (!t) return;
    // Leaves one value for endless and no zero: -5 becomes -1, 0 becomes 1 and 3 stays 3. Duration
    // relies on the sign.
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
}

void TweenHandle::DoSetUpdate(bool unscaledTime) {
    if (TweenManager::Data* t = FindRoot(_id)) t->unscaled = unscaledTime;
}

void TweenHandle::DoSetAutoKill(bool autoKill) {
    if (TweenManager::Data* t = FindRoot(_id)) t->autoKill = autoKill;
}

void TweenHandle::DoSetTarget(Object* target) {
    if (TweenManager* m = TweenManager::Owning(_id)) m->SetTarget(_id, target);
}

void TweenHandle::DoSetRelative(bool relative) {
    // Has no effect once the tween has started, because the offset is counted from the value read
    // at the start.
    if (TweenManager::Data* t = Find(_id); t && !t->started) t->relative = relative;
}

// `kind` is the index that the On... methods pass: 0 start, 1 update, 2 step complete, 3 complete,
// 4 kill.
void TweenHandle::DoSetCallback(int kind, std::function<void()> callback, bool replace) {
    TweenManager::Data* t = Find(_id);
    if (!t || kind < 0 || kind >= kCallbackKinds) return;
    auto& fns = t->extras->callbacks[static_cast<size_t>(kind)];
    // Clears before the empty check below, so OnComplete(nullptr) removes the callbacks of that
    // kind, while AddOnComplete(nullptr) changes nothing.
    if (replace) fns.clear();
    if (!callback) return;
    fns.push_back(std::move(callback));
    // Marks the kind as used, so kind 3 sets bit 8. Clearing a list leaves its bit set, so a set
    // bit doesn't prove that the list holds anything.
    t->callbackKinds |= static_cast<std::uint8_t>(1u << kind);
}

void TweenHandle::DoPlay() {
    if (TweenManager* m = TweenManager::Owning(_id)) m->Play(_id);
}

void TweenHandle::DoPause() {
    if (TweenManager* m = TweenManager::Owning(_id)) m->Pause(_id);
}

void TweenHandle::DoRestart(bool includeDelay) {
    if (TweenManager* m = TweenManager::Owning(_id)) m->Restart(_id, includeDelay);
}

// ---- generic values --------------------------------------------------------------------

template <TweenableValue T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                T to, float duration) {
    TweenManager& m = TweenManager::Current();
    // Made with no target, since the manager can't tell which object the setter reaches.
    // Tween::Kill(target) won't find it until SetTarget is called.
    const TweenId id = m.NewTweener(PropertyOf<T>(), Motion::Lerp, nullptr, duration);
    TweenManager::Data& t = *m.Resolve(id);
    // Only stored here; the getter is not called until the tween starts. Access<T> and
    // PropertyOf<T>() must name the same type.
    t.extras->accessor = Access<T>{std::move(getter), std::move(setter)};
    t.values.end = ToVec4(to);
    return Tween(id);
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here, one for each type in TweenableValue.
template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float);
template Tween Tween::To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float);
template Tween Tween::To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float);
template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to, float duration) {
    // The zeros for red, green and blue are never reached, because mask 8 is 1 << 3, the fourth
    // component, where ToVec4 puts alpha.
    Tween tween = To<Color>(std::move(getter), std::move(setter), Color(0, 0, 0, to), duration);
    if (TweenManager::Data* t = Find(tween.id())) t->mask = 8;
    return tween;
}

// ---- facade ----------------------------------------------------------------------------

Sequence Tween::Sequence() { return engine::Sequence(TweenManager::Current().NewSequence()); }

void Tween::Kill(const Object* target, bool complete) {
    if (Engine* e = Engine::Current())
        if (TweenManager* m = e->FindModule<TweenManager>()) m->KillTarget(target, complete);
}

void Tween::KillAll(bool complete) {
    if (Engine* e = Engine::Current())
        if (TweenManager* m = e->FindModule<TweenManager>()) m->KillAll(complete);
}

bool Tween::IsTweening(const Object* target) {
    Engine* e = Engine::Current();
    TweenManager* m = e ? e->FindModule<TweenManager>() : nullptr;
    return m && m->IsTweening(target);
}

void Tween::SetCapacity(int tweens, int sequences) { TweenManager::Current().SetCapacity(tweens, sequences); }

Ease Tween::defaultEase() {
    Engine* e = Engine::Current();
    TweenManager* m = e ? e->FindModule<TweenManager>() : nullptr;
    // With no engine or manager this still answers, with the same ease SetDefaultEase falls back
    // to.
    return m ? m->defaultEase : Ease::OutQuad;
}

void Tween::SetDefaultEase(Ease ease) {
    // Neither can be a default: Unset means the default itself, and Custom needs a curve that only
    // a single tween can hold.
    if (ease == Ease::Unset || ease == Ease::Custom) ease = Ease::OutQuad;
    TweenManager::Current().defaultEase = ease;
}

void Tween::SetDefaultAutoKill(bool autoKill) { TweenManager::Current().defaultAutoKill = autoKill; }

// ---- sequences -------------------------------------------------------------------------

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenManager* m = TweenManager::Owning(_id)) m->Append(_id, tween.id());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // The final `true` asks for a join, so the place comes from the last tween added and not from
    // the 0.
    if (TweenManager* m = TweenManager::Owning(_id)) m->Insert(_id, 0, tween.id(), true);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (TweenManager* m = TweenManager::Owning(_id)) m->Insert(_id, time, tween.id(), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = TweenManager::Owning(_id)) m->AppendInterval(_id, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenManager* m = TweenManager::Owning(_id)) m->PrependInterval(_id, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = TweenManager::Owning(_id)) m->AppendCallback(_id, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (TweenManager* m = TweenManager::Owning(_id)) m->InsertCallback(_id, time, std::move(callback));
    return *this;
}

// Placed at time 0 without moving anything later, unlike PrependInterval.
Sequence& Sequence::PrependCallback(std::function<void()> callback) { return InsertCallback(0, std::move(callback)); }

}  // namespace engine
