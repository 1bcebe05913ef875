/*
 * Plays a controller's state machine: it moves each layer's state through normalized time, picks
 * transitions from parameter values and calls component methods for the animation events passed on
 * the way. EnsureReady copies the controller's defaults into _parameters and _layers in the
 * controller's own order, so an index found in one is valid in the other. Parameter setters and
 * getters reach those values through Parameter, and the layer queries through Layer; both warn
 * once and return null on a bad request. Step advances every layer, finishing or starting
 * transitions as it goes, while Advance queues crossed events in _pending. The events are sent
 * only when all layers have moved. A layer is in transition exactly while its next.state is 0 or
 * more.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SafeInvoke.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// The two children a 1D blend tree mixes at `value`: b's share is `wb`.
struct BlendSegment {
    // Indices into the tree's children, not into the controller's clips. Where one child plays
    // alone, both are the same and wb is 0.
    int a = 0;
    int b = 0;
    float wb = 0;
};

// Needs at least one child and thresholds in ascending order. Values outside the range use the end
// child alone. With thresholds 0, 2 and 6 and a value of 3, i stops at 1, the span is 4 and wb is
// 0.25.
BlendSegment Segment(const BlendTree1D& tree, float value) {
    const auto& c = tree.children;
    const int n = static_cast<int>(c.size());
    // Written as a negated comparison so that a NaN value also lands on the first child instead of
    // reaching the search below.
    if (n == 1 || !(value > c[0].threshold)) return {0, 0, 0};
    if (value >= c[n - 1].threshold) return {n - 1, n - 1, 0};
    int i = 0;
    while (i + 1 < n && c[i + 1].threshold <= value) ++i;
    // Greater than 0 even when thresholds repeat: the search stops with child i at or below the
    // value and child i + 1 above it.
    const float span = c[i + 1].threshold - c[i].threshold;
    return {i, i + 1, (value - c[i].threshold) / span};
}

// Limits how many cycles of one event a single step can queue, so a huge time step over a very
// short looping clip can't flood _pending.
constexpr long long kMaxLoopsPerStep = 1000;
// Indexed by the integer value of AnimatorParameterType, so the order here must follow the enum.
constexpr const char* kTypeNames[] = {"Float", "Int", "Bool", "Trigger"};

}  // namespace

// SetTrigger and ResetTrigger are overloaded, so their plain addresses would be ambiguous here;
// the Named methods are registered under the plain names instead.
void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("_controller", &Animator::_controller)
        .Field("_speed", &Animator::_speed)
        .Method("Play", &Animator::PlayNamed)
        .Method("SetTrigger", &Animator::SetTriggerNamed)
        .Method("ResetTrigger", &Animator::ResetTriggerNamed)
        .Method("Rebind", &Animator::Rebind);
}

// ---- set-up ---------------------------------------------------------------------

void Animator::SetController(AnimatorController* controller) {
    _controller = controller;
    // Forgetting the bound controller makes EnsureReady rebuild even when the same controller is
    // set again, which puts parameters and layers back to their defaults.
    _boundController = nullptr;
    EnsureReady();
}

// Drops all parameter values, layer weights, playing states and running transitions, and starts
// again from the controller's defaults.
void Animator::Rebind() {
    _boundController = nullptr;
    EnsureReady();
}

// Costs one comparison once bound, so the entry points call it freely. A change of _controller
// that bypassed SetController is noticed here as well. A rebuild replaces the contents of
// _parameters and _layers, so pointers into them must not be kept across calls.
bool Animator::EnsureReady() {
    if (_boundController && _boundController == _controller) return true;
    // Cleared before the checks, so a missing or invalid controller leaves no values behind from
    // the previous one.
    _parameters.clear();
    _layers.clear();
    _boundController = nullptr;
    if (!_controller) return false;
    if (!_controller->valid()) {
        WarnOnce("invalid", "Animator '" + name() + "' can't play controller '" + _controller->assetPath() +
                                "': " + _controller->error());
        return false;
    }
    // One value per controller parameter, in the same order: indices from FindParameter,
    // conditions and speed parameters are used on _parameters directly.
    for (const AnimatorParameter& p : _controller->parameters())
        _parameters.push_back(ParameterValue{p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const AnimatorLayer& layer : _controller->layers()) {
        LayerState ls;
        ls.weight = layer.weight;
        ls.current.state = layer.defaultStateIndex;
        _layers.push_back(ls);
    }
    // Set last, so that it marks a completed build. After a failure it stays null and the next
    // call tries again.
    _boundController = _controller;
    return true;
}

// Only prepares early. Calls made before this bind the controller themselves through EnsureReady.
void Animator::Awake() { EnsureReady(); }

void Animator::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->Module<AnimatorSystem>().Add(this);
}

// Both lookups are checked for null, so disabling does nothing when there is no current engine or
// it has no AnimatorSystem.
void Animator::OnDisable() {
    if (Engine* engine = Engine::Current())
        if (auto* system = engine->FindModule<AnimatorSystem>()) system->Remove(this);
}

// The key alone decides: insert reports true only the first time this animator sees it, so a
// mistake repeated every frame is logged once, even if the text differs later.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
    if (_warned.insert(key).second) Log::Warning(text, this);
}

// ---- parameters -------------------------------------------------------------------

Animator::ParameterValue* Animator::Parameter(int id, std::string_view name, AnimatorParameterType type,
                                              const char* operation) {
    if (!EnsureReady()) {
        WarnOnce("nocontroller", std::string("Animator '") + this->name() + "' has no controller to " + operation);
        return nullptr;
    }
    // Calls made by hash have no name to show, so the message prints the number, such as #1234.
    const std::string label = name.empty() ? "#" + std::to_string(id) : "'" + std::string(name) + "'";
    const int index = _controller->FindParameter(id);
    if (index < 0) {
        // The key joins operation and id, so SetFloat and GetFloat on the same unknown parameter
        // each get their own warning.
        WarnOnce(std::string(operation) + std::to_string(id),
                 "Animator '" + this->name() + "': parameter " + label + " does not exist");
        return nullptr;
    }
    const AnimatorParameterType actual = _controller->parameters()[index].type;
    // Types must match exactly. SetBool on a trigger is refused, although both keep their value in
    // the same field b.
    if (actual != type) {
        WarnOnce(std::string(operation) + std::to_string(id),
                 "Animator '" + this->name() + "': " + operation + " can't be used on parameter " + label +
                     ", which is a " + kTypeNames[static_cast<int>(actual)]);
        return nullptr;
    }
    // Points into _parameters and is valid only until the next rebuild; callers use it at once.
    return &_parameters[index];
}

// Does nothing beyond the one-time warning when the parameter is missing or of another type. The
// other setters behave the same way.
void Animator::SetFloat(int id, float value) {
    if (auto* p = Parameter(id, {}, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
// The lookup goes by the hash; the name is passed along only to make the warning readable.
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Parameter(StringToHash(name), name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* p = Parameter(id, {}, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Parameter(StringToHash(name), name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = Parameter(id, {}, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Parameter(StringToHash(name), name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
// The trigger stays set until ResetTrigger clears it or StartTransition uses it up. Setting it
// again before then has no further effect.
void Animator::SetTrigger(int id) {
    if (auto* p = Parameter(id, {}, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Parameter(StringToHash(name), name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = Parameter(id, {}, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Parameter(StringToHash(name), name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
// A failed lookup reads as 0, or false in the bool and trigger getters, so the result can't be
// told apart from a real 0. HasParameter answers that without a warning.
float Animator::GetFloat(int id) {
    auto* p = Parameter(id, {}, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(std::string_view name) {
    auto* p = Parameter(StringToHash(name), name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(int id) {
    auto* p = Parameter(id, {}, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
int Animator::GetInteger(std::string_view name) {
    auto* p = Parameter(StringToHash(name), name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
bool Animator::GetBool(int id) {
    auto* p = Parameter(id, {}, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
bool Animator::GetBool(std::string_view name) {
    auto* p = Parameter(StringToHash(name), name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
// Only looks at the trigger; reading it doesn't use it up.
bool Animator::GetTrigger(int id) {
    auto* p = Parameter(id, {}, AnimatorParameterType::Trigger, "GetTrigger");
    return p && p->b;
}
bool Animator::GetTrigger(std::string_view name) {
    auto* p = Parameter(StringToHash(name), name, AnimatorParameterType::Trigger, "GetTrigger");
    return p && p->b;
}

bool Animator::HasParameter(int id) const { return hasController() && _controller->FindParameter(id) >= 0; }
int Animator::parameterCount() const {
    return hasController() ? static_cast<int>(_controller->parameters().size()) : 0;
}

// Gives int and float parameters as one type for blend trees, speeds and conditions. Ints beyond
// about 16.7 million lose exactness as floats. The animator must already be bound and the index
// valid, as neither is checked.
float Animator::ParameterNumber(int index) const {
    const ParameterValue& v = _parameters[index];
    return _controller->parameters()[index].type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
}

// ---- layers ---------------------------------------------------------------------------

int Animator::layerCount() const { return hasController() ? static_cast<int>(_controller->layers().size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return _controller->layers()[layer].name;
}

// Compares names exactly and returns the first match, or -1 if there is none.
int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (_controller->layers()[i].name == name) return i;
    return -1;
}

// The counterpart of Parameter for layers: the pointer goes into _layers and lasts only until the
// next rebuild.
Animator::LayerState* Animator::Layer(int layer, const char* operation) {
    if (!EnsureReady()) {
        WarnOnce("nocontroller", std::string("Animator '") + name() + "' has no controller to " + operation);
        return nullptr;
    }
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        WarnOnce(std::string(operation) + "layer" + std::to_string(layer),
                 "Animator '" + name() + "': " + operation + " on layer " + std::to_string(layer) + ", which " +
                     "does not exist (" + std::to_string(_layers.size()) + " layers)");
        return nullptr;
    }
    return &_layers[layer];
}

float Animator::GetLayerWeight(int layer) {
    LayerState* ls = Layer(layer, "GetLayerWeight");
    return ls ? ls->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // NaN is tested first because clamp would pass it through. A weight of 0 also silences the
    // layer's events in Step, though its states go on playing.
    if (LayerState* ls = Layer(layer, "SetLayerWeight")) ls->weight = std::isnan(weight) ? 0 : std::clamp(weight, 0.0f, 1.0f);
}

// ---- states -----------------------------------------------------------------------------

const AnimatorState& Animator::StateOf(int layer, const Playback& p) const {
    // Needs p.state to be 0 or more. For next, callers check that a transition is running before
    // they ask.
    return _controller->layers()[layer].states[p.state];
}

// A negative result plays the state backwards. The animator's own _speed is not part of it; Step
// has already multiplied it into the time step.
float Animator::StateSpeed(const AnimatorState& state) const {
    const float multiplier = state.speedParameterIndex >= 0 ? ParameterNumber(state.speedParameterIndex) : 1.0f;
    return state.speed * multiplier;
}

float Animator::StateLength(const AnimatorState& state) const {
    const auto& clips = _controller->clips();
    if (!state.isBlendTree()) return clips[state.clipIndex].length;
    const auto& children = state.blendTree.children;
    const BlendSegment s = Segment(state.blendTree, ParameterNumber(state.blendTree.parameterIndex));
    auto lengthOf = [&](int i) { return clips[children[i].clipIndex].length / children[i].timeScale; };
    return (1 - s.wb) * lengthOf(s.a) + s.wb * lengthOf(s.b);
}

// A blend tree loops only if every child clip does; one clip that doesn't loop makes the whole
// state play once.
bool Animator::StateLoops(const AnimatorState& state) const {
    const auto& clips = _controller->clips();
    if (!state.isBlendTree()) return clips[state.clipIndex].loop;
    return std::all_of(state.blendTree.children.begin(), state.blendTree.children.end(),
                       [&](const BlendTreeChild& c) { return clips[c.clipIndex].loop; });
}

AnimatorStateInfo Animator::MakeStateInfo(int layer, const Playback& p) const {
    AnimatorStateInfo info;
    // next has no state outside a transition, so the caller gets a default info then.
    if (p.state < 0) return info;
    const AnimatorState& state = StateOf(layer, p);
    info.shortNameHash = state.shortNameHash;
    info.fullPathHash = state.fullPathHash;
    info.tagHash = state.tagHash;
    // The whole part counts finished cycles. It is not limited to 1, even for a state that doesn't
    // loop, which keeps counting past its end.
    info.normalizedTime = static_cast<float>(p.normalizedTime);
    info.length = StateLength(state);
    info.speed = state.speed;
    info.speedMultiplier = state.speedParameterIndex >= 0 ? ParameterNumber(state.speedParameterIndex) : 1.0f;
    info.loop = StateLoops(state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    LayerState* ls = Layer(layer, "GetCurrentAnimatorStateInfo");
    return ls ? MakeStateInfo(layer, ls->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    LayerState* ls = Layer(layer, "GetNextAnimatorStateInfo");
    return ls ? MakeStateInfo(layer, ls->next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) {
    LayerState* ls = Layer(layer, "IsInTransition");
    return ls && ls->next.state >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) {
    LayerState* ls = Layer(layer, "GetAnimatorTransitionInfo");
    if (!ls || ls->next.state < 0) return {};
    // The division needs a duration above 0. CrossFade and StartTransition keep to that by filling
    // next only for a positive duration and switching at once otherwise.
    return {std::clamp(ls->transitionElapsed / ls->transitionDuration, 0.0f, 1.0f), ls->transitionDuration};
}

// The shares added here sum to the given share. With wb 0.25 and a share of 0.8, the two children
// get 0.6 and 0.2. A child with no weight is left out.
void Animator::AppendClipInfo(const AnimatorState& state, float share, std::vector<AnimatorClipInfo>& out) const {
    const auto& clips = _controller->clips();
    if (!state.isBlendTree()) {
        out.push_back({&clips[state.clipIndex], share});
        return;
    }
    const auto& children = state.blendTree.children;
    const BlendSegment s = Segment(state.blendTree, ParameterNumber(state.blendTree.parameterIndex));
    if (s.wb < 1) out.push_back({&clips[children[s.a].clipIndex], (1 - s.wb) * share});
    if (s.wb > 0) out.push_back({&clips[children[s.b].clipIndex], s.wb * share});
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) {
    std::vector<AnimatorClipInfo> out;
    LayerState* ls = Layer(layer, "GetCurrentAnimatorClipInfo");
    if (!ls) return out;
    // This goes through Layer again, but the controller is already bound, so nothing is rebuilt
    // and ls stays valid.
    const float progress = ls->next.state >= 0 ? GetAnimatorTransitionInfo(layer).normalizedTime : 0.0f;
    AppendClipInfo(StateOf(layer, ls->current), 1 - progress, out);
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) {
    std::vector<AnimatorClipInfo> out;
    LayerState* ls = Layer(layer, "GetNextAnimatorClipInfo");
    if (!ls || ls->next.state < 0) return out;
    AppendClipInfo(StateOf(layer, ls->next), GetAnimatorTransitionInfo(layer).normalizedTime, out);
    return out;
}

// A negative layer searches all layers and takes the first that has the state. Triggers are left
// as they are, unlike in StartTransition.
void Animator::CrossFade(int stateHash, std::string_view stateName, float seconds, int layer, float normalizedTime) {
    if (!EnsureReady()) {
        WarnOnce("nocontroller", "Animator '" + name() + "' has no controller to play a state");
        return;
    }
    const auto& layers = _controller->layers();
    int state = -1;
    if (layer < 0) {
        for (size_t l = 0; l < layers.size() && state < 0; ++l)
            if ((state = layers[l].FindState(stateHash)) >= 0) layer = static_cast<int>(l);
    } else if (layer < static_cast<int>(layers.size())) {
        state = layers[layer].FindState(stateHash);
    }
    if (state < 0) {
        WarnOnce("play" + std::to_string(stateHash) + "/" + std::to_string(layer),
                 "Animator '" + name() + "': no state " +
                     (stateName.empty() ? "#" + std::to_string(stateHash) : "'" + std::string(stateName) + "'") +
                     (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()) + " to play");
        return;
    }
    LayerState& ls = _layers[layer];
    // Marked fresh so that an event lying exactly on the start position still fires in the first
    // step.
    const Playback target{state, normalizedTime, true};
    if (seconds > 0) {
        // If a transition is already running, its target is replaced and current stays the state
        // being left.
        ls.next = target;
        ls.transitionElapsed = 0;
        ls.transitionDuration = seconds;
    } else {
        ls.current = target;
        // Clearing next cancels a running transition, which would otherwise soon replace the state
        // just set.
        ls.next = Playback{};
    }
}

// ---- stepping -------------------------------------------------------------------------------

void Animator::Step(float deltaTime) {
    if (!EnsureReady()) return;
    // _speed scales transitions too: at speed 2, a crossfade of 0.5 seconds is over after 0.25
    // seconds of deltaTime.
    const float dt = deltaTime * _speed;
    const auto& layers = _controller->layers();
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        LayerState& ls = _layers[l];
        const bool collect = ls.weight > 0;
        // Position and fresh mark are saved before Advance overwrites both, because
        // ChooseTransition needs the span covered in this step.
        const double t0 = ls.current.normalizedTime;
        const bool wasFresh = ls.current.fresh;
        Advance(layer.states[ls.current.state], ls.current, dt, collect);
        if (ls.next.state >= 0) {
            Advance(layer.states[ls.next.state], ls.next, dt, collect);
            // The absolute value lets a transition progress and finish even when the animator runs
            // backwards.
            ls.transitionElapsed += std::abs(dt);
            if (ls.transitionElapsed >= ls.transitionDuration) {
                // The target moves over with the progress it made during the blend. No further
                // transition is considered for this layer until the next step.
                ls.current = ls.next;
                ls.next = Playback{};
            }
        } else if (const AnimatorTransition* t = ChooseTransition(layer, ls, t0, ls.current.normalizedTime, wasFresh)) {
            // The new target is not advanced in this step; with a duration above 0, its blend also
            // starts counting in the next one.
            StartTransition(ls, *t);
        }
    }
    // Handlers may change parameters, states or even the controller. Sending after the loop keeps
    // such changes from pulling layers and _layers away underneath it.
    DispatchEvents();
}

void Animator::Advance(const AnimatorState& state, Playback& p, float dt, bool collect) {
    // The step as a fraction of the state's length: 0.5 seconds at speed 1 in a state of 2 seconds
    // is 0.25.
    const double dn = static_cast<double>(dt) * StateSpeed(state) / StateLength(state);
    // Covers a paused animator and a length of 0, which would divide to infinity or NaN. fresh is
    // left set, so an event at the start still waits for the first real movement.
    if (dn == 0 || !std::isfinite(dn)) return;
    const bool loop = StateLoops(state);
    const double t0 = p.normalizedTime;
    double t1 = t0 + dn;
    // Playing backwards stops at the start if the state doesn't loop.
    if (!loop && t1 < 0) t1 = 0;

    if (collect) {
        // A blend tree's events come from its heaviest child alone, so steps
        // in two blended walk cycles don't both sound.
        const AnimationClipDef* clip;
        if (state.isBlendTree()) {
            const BlendSegment s = Segment(state.blendTree, ParameterNumber(state.blendTree.parameterIndex));
            clip = &_controller->clips()[state.blendTree.children[s.wb > 0.5f ? s.b : s.a].clipIndex];
        } else {
            clip = &_controller->clips()[state.clipIndex];
        }
        // An index, not an iterator, since the pushes below may move the buffer. Entries before it
        // belong to playbacks advanced earlier in this step.
        const size_t first = _pending.size();
        const bool forward = dn > 0;
        for (const AnimationEvent& event : clip->events) {
            const double at = event.time / clip->length;
            if (!loop) {
                // The span leaves out its start and includes its end, so an event on the border of
                // two steps fires once. A fresh playback had no step before it and includes the
                // start as well.
                const bool crossed = forward ? (p.fresh ? at >= t0 : at > t0) && at <= t1
                                             : (p.fresh ? at <= t0 : at < t0) && at >= t1;
                if (crossed) _pending.push_back({at, 0, &event});
                continue;
            }
            // Cycles k whose event position k + at lies in the stepped span.
            long long kFirst, kLast;
            // Going from 0.9 to 2.3 with an event at 0.25, kFirst is floor(0.65) + 1 = 1 and kLast
            // is floor(2.05) = 2, so it fires at 1.25 and 2.25.
            if (forward) {
                // Cycle 0 is the first: the end of a cycle before it never played.
                kFirst = std::max(0LL, static_cast<long long>(p.fresh ? std::ceil(t0 - at) : std::floor(t0 - at) + 1));
                kLast = static_cast<long long>(std::floor(t1 - at));
            } else {
                // t1 is not wrapped yet and may be negative here. Going from 0.2 to -0.3 with an
                // event at 0.75, both bounds are -1 and the event fires at -0.25, in the cycle
                // before the start.
                kFirst = static_cast<long long>(std::ceil(t1 - at));
                kLast = static_cast<long long>(p.fresh ? std::floor(t0 - at) : std::ceil(t0 - at) - 1);
            }
            // Over the limit, the cycles with the lowest k are dropped.
            kFirst = std::max(kFirst, kLast - kMaxLoopsPerStep);
            for (long long k = kFirst; k <= kLast; ++k) _pending.push_back({static_cast<double>(k) + at, k, &event});
        }
        // Events were queued one at a time with all their cycles, so they must be put in playing
        // order. At equal positions the cycle decides: an event at the end of cycle 0 comes before
        // one at the start of cycle 1 when playing forwards. Full ties keep the clip's order.
        auto begin = _pending.begin() + static_cast<std::ptrdiff_t>(first);
        std::stable_sort(begin, _pending.end(), [forward](const PendingEvent& a, const PendingEvent& b) {
            if (a.position != b.position) return forward ? a.position < b.position : a.position > b.position;
            return forward ? a.loop < b.loop : a.loop > b.loop;
        });
    }

    // Backwards past the start of a loop wraps into the last cycle.
    if (loop && t1 < 0) t1 -= std::floor(t1);
    // Stored only now, since the event search above needs both the old position and the unwrapped
    // new one. In a loop, -0.3 has become 0.7.
    p.normalizedTime = t1;
    p.fresh = false;
}

// Every condition must hold, so an empty list does. If and IfNot read b, which serves bools and
// triggers alike.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = _parameters[c.parameterIndex];
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!v.b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v.b) return false;
                break;
            case AnimatorConditionMode::Greater:
                // With a NaN parameter, Greater, Less and Equals fail, while NotEqual holds.
                if (!(ParameterNumber(c.parameterIndex) > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(ParameterNumber(c.parameterIndex) < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (!(ParameterNumber(c.parameterIndex) == c.threshold)) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (!(ParameterNumber(c.parameterIndex) != c.threshold)) return false;
                break;
        }
    }
    return true;
}

const AnimatorTransition* Animator::ChooseTransition(const AnimatorLayer& layer, const LayerState& ls, double t0,
                                                     double t1, bool wasFresh) const {
    // These come before the state's own transitions and ignore exit times. Within each list the
    // first match wins, so the order is the priority.
    for (const AnimatorTransition& t : layer.anyStateTransitions) {
        // Without this check, a condition that stays true would restart the current state again
        // and again.
        if (t.target == ls.current.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) return &t;
    }
    const AnimatorState& state = layer.states[ls.current.state];
    const bool loop = StateLoops(state);
    for (const AnimatorTransition& t : state.transitions) {
        if (t.hasExitTime()) {
            // Exit times count only while the state plays forwards. Past an exit
            // time of 1 or more, or in a clip that doesn't loop, the transition
            // stays ready; below 1 in a loop it is tried as each cycle passes it.
            if (!(t1 > t0)) continue;
            const double e = t.exitTime;
            if (!loop || e >= 1) {
                if (t1 < e) continue;
            } else {
                // The latest point at or before t1 where a cycle reaches e. With e 0.75, a step
                // from 1.5 to 1.8 finds 1.75 and may leave; the next, from 1.8 to 2.1, finds 1.75
                // again and is refused. Early in cycle 0 the result is negative, as e has not been
                // reached yet.
                const double crossing = std::floor(t1 - e) + e;
                if (crossing < 0 || (wasFresh ? crossing < t0 : crossing <= t0)) continue;
            }
        }
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

// Uses up only the triggers this transition required to be set. Layers step in order, so a trigger
// spent here is already gone for the later layers in the same step.
void Animator::StartTransition(LayerState& ls, const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (_controller->parameters()[c.parameterIndex].type == AnimatorParameterType::Trigger &&
            c.mode == AnimatorConditionMode::If)
            _parameters[c.parameterIndex].b = false;
    const Playback target{t.target, t.offset, true};
    if (t.duration > 0) {
        ls.next = target;
        ls.transitionElapsed = 0;
        ls.transitionDuration = t.duration;
    } else {
        ls.current = target;
        ls.next = Playback{};
    }
}

// ---- events ------------------------------------------------------------------------------------

void Animator::DispatchEvents() {
    if (_pending.empty()) return;
    std::vector<PendingEvent> events;
    // Taken out of _pending first, because a handler that steps the animator again would add to
    // the list being walked.
    events.swap(_pending);
    const std::shared_ptr<LifeToken> token = lifeToken();
    for (const PendingEvent& pending : events) {
        // A handler may switch the animator or its object off: the rest waits.
        if (!token->alive || !isActiveAndEnabled() || IsMarkedForDestroy()) break;
        SendEvent(*pending.event);
    }
    events.clear();
    if (_pending.empty()) _pending.swap(events);  // keep the buffer
}

// Calls the named method on every component of the object that has it, not just the first.
void Animator::SendEvent(const AnimationEvent& event) {
    bool received = false;
    // Components added by a handler are not called for this event.
    std::vector<Component*> components;
    for (const auto& c : gameObject().components()) components.push_back(c.get());
    for (Component* component : components) {
        const TypeInfo* type = component->typeInfo();
        const MethodInfo* method = type ? type->FindMethod(event.function) : nullptr;
        if (!method) continue;
        // Set before the argument checks, so a method that can't be called still counts as a
        // receiver and doesn't also cause the warning at the end.
        received = true;
        // The method may belong to a base type of the component, so the pointer is converted to
        // the type that declares it.
        void* self = method->owner->fromObject(component);
        if (!self) continue;
        const auto& params = method->parameters;
        if (params.size() > 1) {
            WarnOnce("args:" + event.function, "Animation event '" + event.function + "': method of '" + type->name +
                                                   "' takes more than one argument");
            continue;
        }
        SafeInvoke("animation event '" + event.function + "'", component, [&] {
            if (params.empty()) {
                method->invoke(self, nullptr);
                return;
            }
            const std::type_index p = params[0];
            if (p == typeid(int)) {
                // invoke takes the address of each argument. A local copy is passed, here and in
                // the branches below, so a handler can't alter the event kept in the clip.
                int v = event.intParameter;
                void* args[] = {&v};
                method->invoke(self, args);
            } else if (p == typeid(float)) {
                float v = event.floatParameter;
                void* args[] = {&v};
                method->invoke(self, args);
            } else if (p == typeid(std::string)) {
                std::string v = event.stringParameter;
                void* args[] = {&v};
                method->invoke(self, args);
            } else if (p == typeid(AnimationEvent)) {
                AnimationEvent v = event;
                void* args[] = {&v};
                method->invoke(self, args);
            } else if (method->bindArgument) {
                // An object parameter: the event's asset, read as the method's type.
                struct ObjectContext final : ReadContext {
                    ObjectContext(std::string file, DataAsset* a) : ReadContext(std::move(file)), asset(a) {}
                    // The path is ignored: the event already holds its asset, so no lookup is
                    // needed.
                    DataAsset* LoadAsset(std::string_view) override { return asset; }
                    DataAsset* asset;
                } ctx(_controller->assetPath(), event.objectParameter);
                // Without an object the argument is a null Json; otherwise it is an asset
                // reference, which ctx answers with the event's own asset.
                const Json arg = event.objectParameter ? Json{{"asset", event.objectParameter->assetPath()}} : Json();
                method->bindArgument(arg, ctx)(self);
            }
        });
    }
    // Keyed by function name, so an event in a looping clip reports a missing receiver once
    // instead of in every cycle.
    if (!received)
        WarnOnce("receiver:" + event.function,
                 "Animation event '" + event.function + "' on '" + name() + "' has no receiver");
}

}  // namespace engine
