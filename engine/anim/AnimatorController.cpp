/*
 * Loads an animator controller from JSON and turns its names into checked indices. Reading comes
 * first: the Reflect tables say which keys fill which members, and the Serde readers map enum
 * names to values. OnEnable then runs Resolve, which checks parameters, then clips, then layers,
 * because later parts look up earlier ones by name. Resolve works in place, filling in defaults,
 * hashes and indices and sorting events and blend children. The first problem stops the load with
 * an exception that carries the file and the path of the value, and the controller stays marked
 * invalid.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {

// The position of the matching name becomes the enum value, so the array must list names in the
// order of the enumerators, which must count up from 0. With kConditionModes, "Greater" is found
// at index 2 and becomes AnimatorConditionMode::Greater. The match is case-sensitive, and `out` is
// left alone when nothing matches.
template <class E, size_t N>
void ReadEnumName(const Json& j, E& out, ReadContext& ctx, const char* const (&names)[N], const char* what) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        for (size_t i = 0; i < N; ++i)
            if (text == names[i]) {
                out = static_cast<E>(i);
                return;
            }
    }
    // Reached both by a value that is not a string and by an unknown string. The message lists the
    // accepted names, for blendings: "Override", "Additive".
    std::string expected;
    for (size_t i = 0; i < N; ++i) expected += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    ctx.Fail(std::string("expected ") + what + " (" + expected + "), got " +
             (j.is_string() ? "\"" + j.get<std::string>() + "\"" : std::string(JsonTypeName(j))));
}

// These three arrays serve reading and writing alike, indexed by the enum's integer value. A new
// enumerator needs its name at the same position here, or Write would pick a wrong name or run
// past the end.
constexpr const char* kParameterTypes[] = {"Float", "Int", "Bool", "Trigger"};
constexpr const char* kConditionModes[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
constexpr const char* kBlendings[] = {"Override", "Additive"};

// Builds error messages with the JSON pointer of the value at fault.
class Checker {
public:
    explicit Checker(const std::string& file) : _ctx(file) {}
    void Push(std::string segment) { _segments.push_back(std::move(segment)); }
    void Push(size_t index) { Push(std::to_string(index)); }
    void Pop() { _segments.pop_back(); }
    // Copies the segments instead of moving them, because the open Scopes still pop their own
    // entries while the exception unwinds. With "parameters", "2" and "name" pushed, the path
    // becomes fields, parameters, 2, name.
    [[noreturn]] void Fail(std::string_view what) {
        std::vector<std::string> path{"fields"};
        path.insert(path.end(), _segments.begin(), _segments.end());
        _ctx.SetPath(std::move(path));
        _ctx.Fail(what);
    }

private:
    ReadContext _ctx;
    std::vector<std::string> _segments;
};

// Keeps one path segment pushed for as long as it lives, also when a check throws or a loop
// continues early. It must be a named variable: a temporary would pop its segment at the end of
// the statement. Scopes in one block are destroyed in reverse order, which matches the stack in
// Checker.
struct Scope {
    Scope(Checker& c, std::string s) : checker(c) { checker.Push(std::move(s)); }
    Scope(Checker& c, size_t i) : checker(c) { checker.Push(i); }
    ~Scope() { checker.Pop(); }
    Checker& checker;
};

}  // namespace

void Serde<AnimatorParameterType>::Read(const Json& j, AnimatorParameterType& out, ReadContext& ctx) {
    ReadEnumName(j, out, ctx, kParameterTypes, "a parameter type");
}
Json Serde<AnimatorParameterType>::Write(AnimatorParameterType v, WriteContext&) {
    return kParameterTypes[static_cast<int>(v)];
}
void Serde<AnimatorConditionMode>::Read(const Json& j, AnimatorConditionMode& out, ReadContext& ctx) {
    ReadEnumName(j, out, ctx, kConditionModes, "a condition mode");
}
Json Serde<AnimatorConditionMode>::Write(AnimatorConditionMode v, WriteContext&) {
    return kConditionModes[static_cast<int>(v)];
}
void Serde<AnimatorLayerBlending>::Read(const Json& j, AnimatorLayerBlending& out, ReadContext& ctx) {
    ReadEnumName(j, out, ctx, kBlendings, "a layer blending");
}
Json Serde<AnimatorLayerBlending>::Write(AnimatorLayerBlending v, WriteContext&) {
    return kBlendings[static_cast<int>(v)];
}

// "default" is kept as raw JSON because its meaning depends on "type"; Resolve converts it once
// both are known. The hash and the typed defaults are not listed, so a file can't set them.
void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("default", &AnimatorParameter::defaultValue);
}

void AnimationEvent::Reflect(TypeBuilder<AnimationEvent>& t) {
    t.Field("time", &AnimationEvent::time)
        .Field("function", &AnimationEvent::function)
        .Field("int", &AnimationEvent::intParameter)
        .Field("float", &AnimationEvent::floatParameter)
        .Field("string", &AnimationEvent::stringParameter)
        .Field("object", &AnimationEvent::objectParameter);
}

void AnimationClipDef::Reflect(TypeBuilder<AnimationClipDef>& t) {
    t.Field("name", &AnimationClipDef::name)
        .Field("length", &AnimationClipDef::length)
        .Field("loop", &AnimationClipDef::loop)
        .Field("events", &AnimationClipDef::events);
}

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
    t.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

// `target` is left out on purpose of the table: it is an index that Resolve derives from "to".
void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t) {
    t.Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("offset", &AnimatorTransition::offset)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void BlendTreeChild::Reflect(TypeBuilder<BlendTreeChild>& t) {
    t.Field("clip", &BlendTreeChild::clip)
        .Field("threshold", &BlendTreeChild::threshold)
        .Field("timeScale", &BlendTreeChild::timeScale);
}

void BlendTree1D::Reflect(TypeBuilder<BlendTree1D>& t) {
    t.Field("parameter", &BlendTree1D::parameter).Field("children", &BlendTree1D::children);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("tag", &AnimatorState::tag)
        .Field("clip", &AnimatorState::clip)
        .Field("blendTree", &AnimatorState::blendTree)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("transitions", &AnimatorState::transitions);
}

void AnimatorLayer::Reflect(TypeBuilder<AnimatorLayer>& t) {
    t.Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("blending", &AnimatorLayer::blending)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
}

// Returns the first state whose short or full-path hash matches, so "Die" and "Base Layer.Die"
// lead to the same index in the base layer. The hashes must have been filled in by Resolve before
// this is called.
int AnimatorLayer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
    // Records get readable names in error messages.
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Add<AnimatorParameter>("AnimatorParameter");
    registry.Add<AnimationEvent>("AnimationEvent");
    registry.Add<AnimationClipDef>("AnimationClip");
    registry.Add<AnimatorCondition>("AnimatorCondition");
    registry.Add<AnimatorTransition>("AnimatorTransition");
    registry.Add<BlendTreeChild>("BlendTreeChild");
    registry.Add<BlendTree1D>("BlendTree");
    registry.Add<AnimatorState>("AnimatorState");
    registry.Add<AnimatorLayer>("AnimatorLayer");
    // Only these three keys exist in a file. The hash map, the valid flag and the error text are
    // run-time state and stay out of the table.
    t.Field("parameters", &AnimatorController::_parameters)
        .Field("clips", &AnimatorController::_clips)
        .Field("layers", &AnimatorController::_layers);
}

// Reads the present keys one by one, then calls OnEnable itself, so the caller gets a resolved
// controller or an exception. On a throw the unique_ptr frees the half-built object.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& fields, std::string file,
                                                                  AssetProvider* assets) {
    const TypeInfo& info = TypeRegistry::Instance().Add<AnimatorController>("AnimatorController");
    struct Context final : ReadContext {
        Context(std::string f, AssetProvider* a) : ReadContext(std::move(f)), provider(a) {}
        // Asset references met while reading, such as an event's "object", go to the caller's
        // provider. Without one the base class decides what happens. The returned pointer refers
        // to the provider's object, and nothing here frees it.
        DataAsset* LoadAsset(std::string_view path) override {
            return provider ? &provider->LoadAsset(path) : ReadContext::LoadAsset(path);
        }
        AssetProvider* provider;
    } ctx(file, assets);
    auto controller = std::make_unique<AnimatorController>();
    controller->SetTypeInfo(&info);
    // Must come before OnEnable, since Resolve takes the file name for its messages from
    // assetPath().
    controller->SetAssetPath(file);
    if (!fields.is_object()) ctx.Fail("expected an object of fields");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Set before the lookup, so that an unknown key and a bad value both report the key they
        // concern.
        ctx.SetPath({"fields", it.key()});
        const FieldInfo* field = info.FindField(it.key());
        // An unknown key is an error and not skipped, so a misspelt "layer" can't pass as a
        // controller whose layers were left out.
        if (!field) ctx.Fail("'AnimatorController' has no field '" + it.key() + "'");
        field->read(controller.get(), it.value(), ctx);
    }
    controller->OnEnable();
    return controller;
}

void AnimatorController::OnEnable() {
    // Cleared before resolving, so that a throw, of whatever type, leaves the controller invalid
    // even if it was valid before.
    _valid = false;
    try {
        Resolve();
    } catch (const ContentError& e) {
        // The text is kept for error(), and the rethrow still lets the caller handle the failure.
        _error = e.what();
        throw;
    }
    _valid = true;
    _error.clear();
}

// Gives an index into _parameters, or -1. The map is built by Resolve, so before that no parameter
// is found.
int AnimatorController::FindParameter(int hash) const {
    auto it = _parameterByHash.find(hash);
    return it == _parameterByHash.end() ? -1 : it->second;
}

int AnimatorController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Resolve() {
    Checker check(assetPath());
    // Without this, a second OnEnable would find the entries of the first run and report the
    // parameters as declared twice.
    _parameterByHash.clear();

    for (size_t i = 0; i < _parameters.size(); ++i) {
        // The order of the two scopes is the order in the path: first the array's key, then the
        // index in it.
        Scope p(check, "parameters"), pi(check, i);
        AnimatorParameter& param = _parameters[i];
        if (param.name.empty()) {
            Scope s(check, "name");
            check.Fail("a parameter needs a name");
        }
        param.hash = AnimatorHash(param.name);
        // The map is keyed by hash, so two different names with equal hashes are refused too; a
        // lookup by id could not tell them apart.
        if (!_parameterByHash.emplace(param.hash, static_cast<int>(i)).second) {
            Scope s(check, "name");
            check.Fail("parameter '" + param.name + "' is declared twice");
        }
        const Json& d = param.defaultValue;
        // A missing default and an explicit null both keep the member's initial 0 or false. This
        // is also the way a Trigger passes, as its case below rejects whatever else is given.
        if (d.is_null()) continue;
        Scope s(check, "default");
        switch (param.type) {
            case AnimatorParameterType::Float:
                if (!d.is_number()) check.Fail("a Float parameter's default is a number");
                param.defaultFloat = d.get<float>();
                break;
            case AnimatorParameterType::Int:
                // The JSON type counts, not the value: 5 is accepted, while 5.0 is a
                // floating-point number and fails. A Float parameter takes either form.
                if (!d.is_number_integer()) check.Fail("an Int parameter's default is an integer");
                param.defaultInt = d.get<int>();
                break;
            case AnimatorParameterType::Bool:
                if (!d.is_boolean()) check.Fail("a Bool parameter's default is true or false");
                param.defaultBool = d.get<bool>();
                break;
            case AnimatorParameterType::Trigger:
                check.Fail("a Trigger parameter has no default");
        }
    }

    std::unordered_set<std::string> clipNames;
    for (size_t i = 0; i < _clips.size(); ++i) {
        Scope c(check, "clips"), ci(check, i);
        AnimationClipDef& clip = _clips[i];
        if (clip.name.empty()) {
            Scope s(check, "name");
            check.Fail("a clip needs a name");
        }
        if (!clipNames.insert(clip.name).second) {
            Scope s(check, "name");
            check.Fail("clip '" + clip.name + "' is declared twice");
        }
        // Written as a negation so that NaN, which fails every comparison, is rejected along with
        // zero and negative lengths. isfinite then rules out infinity.
        if (!(clip.length > 0) || !std::isfinite(clip.length)) {
            Scope s(check, "length");
            check.Fail("a clip's length is a number of seconds above 0");
        }
        for (size_t e = 0; e < clip.events.size(); ++e) {
            Scope ev(check, "events"), ei(check, e);
            const AnimationEvent& event = clip.events[e];
            if (event.function.empty()) {
                Scope s(check, "function");
                check.Fail("an animation event needs a function name");
            }
            // Both ends are allowed: in a clip of 1 s, events at 0 and at 1 are valid. The negated
            // form refuses NaN here as well.
            if (!(event.time >= 0 && event.time <= clip.length)) {
                Scope s(check, "time");
                check.Fail("an event's time lies within its clip (0 to " + FloatToJson(clip.length).dump() + " s)");
            }
        }
        // Sorted only after the checks, so that the index in an error path is the event's place in
        // the list as it was read. The stable sort keeps events with equal times in their listed
        // order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    // Looks up a parameter and checks its kind: with `numeric` it must be Float or Int, without it
    // Bool or Trigger. A Trigger "Die" used with Greater therefore fails as one that can't be used
    // in a comparison. Errors are reported at the current path, so the caller pushes the key that
    // holds the name first.
    auto parameterOfType = [&](const std::string& name, bool numeric, const char* what) {
        const int index = FindParameter(name);
        if (index < 0) check.Fail("no parameter '" + name + "'");
        const AnimatorParameterType type = _parameters[index].type;
        const bool isNumeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        if (numeric != isNumeric) check.Fail("parameter '" + name + "' can't be used " + what);
        return index;
    };
    auto clipNamed = [&](const std::string& name) {
        const int index = FindClip(name);
        if (index < 0) check.Fail("no clip '" + name + "'");
        return index;
    };

    if (_layers.empty()) check.Fail("a controller needs at least one layer");
    std::unordered_set<std::string> layerNames;
    for (size_t l = 0; l < _layers.size(); ++l) {
        Scope ls(check, "layers"), li(check, l);
        AnimatorLayer& layer = _layers[l];
        // Names are filled in before the duplicate check and before state hashes are made from
        // them. A second layer without a name becomes "Layer 1" and clashes with another layer
        // that is called so in the file.
        if (layer.name.empty()) layer.name = l == 0 ? "Base Layer" : "Layer " + std::to_string(l);
        if (!layerNames.insert(layer.name).second) {
            Scope s(check, "name");
            check.Fail("layer '" + layer.name + "' is declared twice");
        }
        // A negative weight stands for an absent one, so -0.5 in a file also becomes 1 for the
        // first layer and 0 for later ones. Values above 1 are errors and are not clamped.
        if (layer.weight < 0) layer.weight = l == 0 ? 1.0f : 0.0f;
        if (layer.weight > 1) {
            Scope s(check, "weight");
            check.Fail("a layer weight lies in 0..1");
        }
        if (layer.states.empty()) {
            Scope s(check, "states");
            check.Fail("a layer needs at least one state");
        }
        // A new set for each layer: two layers may both have a "Die" state, and their full-path
        // hashes tell them apart.
        std::unordered_set<std::string> stateNames;
        for (size_t s = 0; s < layer.states.size(); ++s) {
            Scope ss(check, "states"), si(check, s);
            AnimatorState& state = layer.states[s];
            if (state.name.empty()) {
                Scope n(check, "name");
                check.Fail("a state needs a name");
            }
            if (!stateNames.insert(state.name).second) {
                Scope n(check, "name");
                check.Fail("state '" + state.name + "' is declared twice in layer '" + layer.name + "'");
            }
            state.shortNameHash = AnimatorHash(state.name);
            state.fullPathHash = AnimatorHash(layer.name + "." + state.name);
            state.tagHash = AnimatorHash(state.tag);
            // Zero and negative speeds are accepted; only NaN and infinity are refused.
            if (!std::isfinite(state.speed)) {
                Scope n(check, "speed");
                check.Fail("a state's speed is a finite number");
            }
            // What decides is whether the tree has children. A "blendTree" with a parameter but no
            // children takes the other branch and needs a clip.
            if (state.isBlendTree()) {
                if (!state.clip.empty()) {
                    Scope n(check, "clip");
                    check.Fail("a state plays either a clip or a blend tree");
                }
                Scope bt(check, "blendTree");
                {
                    // The extra block drops "parameter" from the path before the children are
                    // checked; otherwise it would appear in their error paths.
                    Scope n(check, "parameter");
                    state.blendTree.parameterIndex = parameterOfType(state.blendTree.parameter, true, "to blend");
                }
                for (size_t c = 0; c < state.blendTree.children.size(); ++c) {
                    Scope cs(check, "children"), ci(check, c);
                    BlendTreeChild& child = state.blendTree.children[c];
                    {
                        Scope n(check, "clip");
                        child.clipIndex = clipNamed(child.clip);
                    }
                    if (!(child.timeScale > 0) || !std::isfinite(child.timeScale)) {
                        Scope n(check, "timeScale");
                        check.Fail("a child's time scale is above 0");
                    }
                }
                // Each child already holds its clipIndex, which moves along with it. Children with
                // thresholds 2 and 0 end up as 0 and 2; equal thresholds are allowed and keep
                // their listed order.
                std::stable_sort(state.blendTree.children.begin(), state.blendTree.children.end(),
                                 [](const BlendTreeChild& a, const BlendTreeChild& b) { return a.threshold < b.threshold; });
            } else {
                Scope n(check, "clip");
                if (state.clip.empty()) check.Fail("a state needs a clip or a blend tree with children");
                state.clipIndex = clipNamed(state.clip);
            }
            // Without a name the index stays -1, which marks a state that has no speed parameter.
            if (!state.speedParameter.empty()) {
                Scope n(check, "speedParameter");
                state.speedParameterIndex = parameterOfType(state.speedParameter, true, "as a speed");
            }
        }
        if (layer.defaultState.empty()) {
            layer.defaultStateIndex = 0;
        } else {
            // FindState accepts either form, so the default may be written as "Locomotion" or
            // "Base Layer.Locomotion".
            layer.defaultStateIndex = layer.FindState(AnimatorHash(layer.defaultState));
            if (layer.defaultStateIndex < 0) {
                Scope n(check, "defaultState");
                check.Fail("no state '" + layer.defaultState + "' in layer '" + layer.name + "'");
            }
        }

        // Shared by state transitions and any-state transitions. Targets are searched in this
        // layer only, so a transition can't lead into another layer.
        auto resolveTransition = [&](AnimatorTransition& t) {
            {
                Scope n(check, "to");
                t.target = layer.FindState(AnimatorHash(t.to));
                if (t.to.empty() || t.target < 0) check.Fail("no state '" + t.to + "' in layer '" + layer.name + "'");
            }
            // With neither, nothing would say when to leave the state. No key is pushed here, so
            // the path points at the transition as a whole.
            if (!t.hasExitTime() && t.conditions.empty())
                check.Fail("a transition needs conditions or an exit time");
            if (!(t.duration >= 0) || !std::isfinite(t.duration)) {
                Scope n(check, "duration");
                check.Fail("a transition's duration is a number of seconds, 0 or more");
            }
            for (size_t c = 0; c < t.conditions.size(); ++c) {
                Scope cs(check, "conditions"), ci(check, c);
                AnimatorCondition& cond = t.conditions[c];
                // If and IfNot test a Bool or Trigger; the other four modes compare a Float or
                // Int. The flag is enforced both ways, so a Float with If is refused just like a
                // Bool with Less.
                const bool numeric = cond.mode != AnimatorConditionMode::If && cond.mode != AnimatorConditionMode::IfNot;
                Scope n(check, "parameter");
                cond.parameterIndex =
                    parameterOfType(cond.parameter, numeric, numeric ? "in a comparison" : "with If or IfNot");
            }
        };
        // A second pass over the states, because a transition may name a state further down the
        // list, whose hashes have to exist before FindState can match them.
        for (size_t s = 0; s < layer.states.size(); ++s) {
            Scope ss(check, "states"), si(check, s);
            auto& transitions = layer.states[s].transitions;
            for (size_t t = 0; t < transitions.size(); ++t) {
                Scope ts(check, "transitions"), ti(check, t);
                resolveTransition(transitions[t]);
            }
        }
        for (size_t t = 0; t < layer.anyStateTransitions.size(); ++t) {
            Scope ts(check, "anyStateTransitions"), ti(check, t);
            AnimatorTransition& transition = layer.anyStateTransitions[t];
            // An exit time counts in the normalized time of one source state, which an any-state
            // transition doesn't have. An exitTime of 0 counts as set and fails too. Having none,
            // the transition must then have conditions to pass resolveTransition.
            if (transition.hasExitTime()) {
                Scope n(check, "exitTime");
                check.Fail("an any-state transition has no exit time");
            }
            resolveTransition(transition);
        }
    }
}

}  // namespace engine
