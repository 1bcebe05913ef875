#pragma once
// Plays an animator controller on its object: parameters set by game code
// drive transitions between states, layers carry weights, and clip events
// call registered methods of the behaviours on the same object. There are
// no skeletons here: states, times and events are exact, and a renderer may
// read the current state and normalized time to show a pose.
//
// Animators are stepped by the AnimatorSystem module after every Update and
// the routines of a frame (before LateUpdate), so parameters written in
// Update act in the same frame, and events fire in the frame whose step
// crosses their clip time.
//
//   static constexpr int MoveSpeed = engine::Animator::StringToHash("MoveSpeed");
//   _animator->SetFloat(MoveSpeed, _speed2D);
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // "Layer.State"
    int tagHash = 0;
    // Whole loops plus the fraction of the current one; a clip that does not
    // loop keeps counting past 1 after it ends.
    float normalizedTime = 0;
    float length = 0;  // seconds of one cycle of the state's clip (or blended clips)
    float speed = 1;   // the state's own speed
    float speedMultiplier = 1;  // its speed parameter's value (1 without one)
    bool loop = false;
    bool IsName(std::string_view name) const {
        const int h = AnimatorHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorHash(tag) == tagHash; }
};

struct AnimatorClipInfo {
    const AnimationClipDef* clip = nullptr;
    float weight = 0;  // its share of the layer's pose
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0;  // progress of the cross-fade, 0..1
    float duration = 0;        // seconds
};

class Animator final : public Behaviour {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }
    static void Reflect(TypeBuilder<Animator>& t);

    AnimatorController* runtimeAnimatorController() const { return _controller; }
    // Replaces the controller; states and parameters start over.
    void SetController(AnimatorController* controller);
    // Parameters back to their defaults, every layer in its default state.
    void Rebind();
    bool hasController() const { return _controller && _controller->valid(); }

    // Multiplies the playback of every layer; 0 holds the animation.
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // ---- parameters, by name or by StringToHash -----------------------------
    // An unknown name or a parameter of another type is warned about once.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // A trigger stays set until a transition whose condition it is consumes it.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    float GetFloat(std::string_view name);
    float GetFloat(int id);
    int GetInteger(std::string_view name);
    int GetInteger(int id);
    bool GetBool(std::string_view name);
    bool GetBool(int id);
    bool GetTrigger(std::string_view name);
    bool GetTrigger(int id);
    bool HasParameter(int id) const;
    int parameterCount() const;

    // ---- layers --------------------------------------------------------------
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;  // -1 when none
    float GetLayerWeight(int layer);
    // Clamped to 0..1; events of a layer fire only while its weight is above 0.
    void SetLayerWeight(int layer, float weight);

    // ---- states --------------------------------------------------------------
    // During a cross-fade the current state is the one being left.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    bool IsInTransition(int layer);
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer);
    // The clips under the layer's pose with their weights (blend tree and cross-fade shares).
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer);
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer);
    // Jumps to a state at once; layer -1 means the first layer that has it.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0) {
        CrossFade(StringToHash(stateName), stateName, 0, layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = 0) {
        CrossFade(stateHash, {}, 0, layer, normalizedTime);
    }
    // Cross-fades to a state over `seconds`.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = 0) {
        CrossFade(StringToHash(stateName), stateName, seconds, layer, normalizedTime);
    }
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedTime = 0) {
        CrossFade(stateHash, {}, seconds, layer, normalizedTime);
    }

    // Advances every layer by `deltaTime` seconds (times speed): time, then
    // one transition per layer, then the events crossed, in time order. The
    // AnimatorSystem calls it each frame; tests may call it directly.
    void Step(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playback {
        int state = -1;
        double normalizedTime = 0;  // double: idle loops run for hours
        bool fresh = true;  // not yet advanced since it was entered
    };
    struct LayerState {
        float weight = 1;
        Playback current;
        Playback next;  // state >= 0 during a cross-fade
        float transitionElapsed = 0;
        float transitionDuration = 0;
    };
    struct PendingEvent {
        double position;  // normalized time of the crossing, for ordering
        long long loop;   // which cycle, so a clip's end sorts before the next cycle's start
        const AnimationEvent* event;
    };

    bool EnsureReady();
    ParameterValue* Parameter(int id, std::string_view name, AnimatorParameterType type, const char* operation);
    // Designer-wired forms (callback lists pass one text argument).
    void PlayNamed(const std::string& state) { Play(state); }
    void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
    void ResetTriggerNamed(const std::string& name) { ResetTrigger(name); }
    void WarnOnce(const std::string& key, const std::string& text);
    LayerState* Layer(int layer, const char* operation);
    const AnimatorState& StateOf(int layer, const Playback& p) const;
    float ParameterNumber(int index) const;
    float StateSpeed(const AnimatorState& state) const;
    float StateLength(const AnimatorState& state) const;
    bool StateLoops(const AnimatorState& state) const;
    AnimatorStateInfo MakeStateInfo(int layer, const Playback& p) const;
    void AppendClipInfo(const AnimatorState& state, float share, std::vector<AnimatorClipInfo>& out) const;
    // Advances one playback, collecting the events it crosses when `collect`.
    void Advance(const AnimatorState& state, Playback& p, float dt, bool collect);
    bool ConditionsHold(const AnimatorTransition& t) const;
    const AnimatorTransition* ChooseTransition(const AnimatorLayer& layer, const LayerState& ls, double t0, double t1,
                                               bool wasFresh) const;
    void StartTransition(LayerState& ls, const AnimatorTransition& t);
    void CrossFade(int stateHash, std::string_view name, float seconds, int layer, float normalizedTime);
    void DispatchEvents();
    void SendEvent(const AnimationEvent& event);

    AnimatorController* _controller = nullptr;
    float _speed = 1;

    const AnimatorController* _boundController = nullptr;  // what _layers and _parameters were built for
    std::vector<ParameterValue> _parameters;
    std::vector<LayerState> _layers;
    std::vector<PendingEvent> _pending;
    std::unordered_set<std::string> _warned;
};

}  // namespace engine
