#pragma once
// The animator-controller asset: parameters, clips (lengths, loop flag,
// timed events), and layers of states with 1D blend trees and transitions.
// An Animator plays one; the asset itself never changes at run time.
//
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "MoveSpeed", "type": "Float"}, {"name": "Die", "type": "Trigger"}],
//     "clips": [{"name": "Walk", "length": 1.0, "loop": true,
//                "events": [{"time": 0.25, "function": "LeftStep"}]}],
//     "layers": [{"name": "Base Layer", "defaultState": "Locomotion", "states": [
//       {"name": "Locomotion", "blendTree": {"parameter": "MoveSpeed",
//          "children": [{"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 2}]},
//        "transitions": [{"to": "Die", "conditions": [{"parameter": "Die", "mode": "If"}]}]},
//       {"name": "Die", "clip": "Die"}]}]}}
//
// A transition with "exitTime" waits for that normalized time of its state;
// one without needs conditions. "duration" (seconds, default 0) cross-fades.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetProvider.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Parameter and state names as ids: CRC-32 of the UTF-8 text, so a hash can
// be a compile-time constant in game code.
constexpr int AnimatorHash(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : text) {
        crc ^= static_cast<std::uint8_t>(ch);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int>(~crc);
}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
// How a layer's pose combines with the layers below (for a renderer; states and events ignore it).
enum class AnimatorLayerBlending { Override, Additive };

// Written by name in files: "Float", "Greater", "Override" ...
template <> struct Serde<AnimatorParameterType> {
    static void Read(const Json& j, AnimatorParameterType& out, ReadContext& ctx);
    static Json Write(AnimatorParameterType v, WriteContext&);
};
template <> struct Serde<AnimatorConditionMode> {
    static void Read(const Json& j, AnimatorConditionMode& out, ReadContext& ctx);
    static Json Write(AnimatorConditionMode v, WriteContext&);
};
template <> struct Serde<AnimatorLayerBlending> {
    static void Read(const Json& j, AnimatorLayerBlending& out, ReadContext& ctx);
    static Json Write(AnimatorLayerBlending v, WriteContext&);
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    Json defaultValue;  // "default": a number for Float/Int, true/false for Bool; absent: 0 / false
    // Resolved:
    int hash = 0;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    static void Reflect(TypeBuilder<AnimatorParameter>& t);
};

// A clip's timed event: calls `function` on the behaviours of the animator's
// object, with the argument that fits the method's parameter (none, int,
// float, text, an asset, or the whole AnimationEvent).
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    DataAsset* objectParameter = nullptr;
    static void Reflect(TypeBuilder<AnimationEvent>& t);
};

struct AnimationClipDef {
    std::string name;
    float length = 1;  // seconds, above 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time once resolved
    static void Reflect(TypeBuilder<AnimationClipDef>& t);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;
    static void Reflect(TypeBuilder<AnimatorCondition>& t);
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;  // normalized time of the source state; negative: none
    float duration = 0;   // seconds of cross-fade
    float offset = 0;     // normalized start time in the target
    bool canTransitionToSelf = false;  // any-state transitions only
    int target = -1;
    bool hasExitTime() const { return exitTime >= 0; }
    static void Reflect(TypeBuilder<AnimatorTransition>& t);
};

struct BlendTreeChild {
    std::string clip;
    float threshold = 0;
    float timeScale = 1;  // speed of this child relative to the tree
    int clipIndex = -1;
    static void Reflect(TypeBuilder<BlendTreeChild>& t);
};

// One float picks the blend between the two children whose thresholds
// surround it; beyond the ends the end child plays alone.
struct BlendTree1D {
    std::string parameter;
    std::vector<BlendTreeChild> children;  // sorted by threshold once resolved
    int parameterIndex = -1;
    static void Reflect(TypeBuilder<BlendTree1D>& t);
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::string clip;       // a single clip, or
    BlendTree1D blendTree;  // a blend tree when it has children
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying the speed
    std::vector<AnimatorTransition> transitions;
    // Resolved:
    int clipIndex = -1;
    int speedParameterIndex = -1;
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    bool isBlendTree() const { return !blendTree.children.empty(); }
    static void Reflect(TypeBuilder<AnimatorState>& t);
};

struct AnimatorLayer {
    std::string name;
    float weight = -1;  // absent: 1 for the base layer, 0 for the others
    AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
    std::string defaultState;  // absent: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultStateIndex = 0;
    int FindState(int hash) const;  // short or full-path hash; -1 when none
    static void Reflect(TypeBuilder<AnimatorLayer>& t);
};

class AnimatorController final : public DataAsset {
public:
    static void Reflect(TypeBuilder<AnimatorController>& t);

    // Reads the asset's "fields" object, as the asset database does; for
    // controllers made in code and tests. Throws ContentError naming `file`.
    static std::unique_ptr<AnimatorController> FromJson(const Json& fields, std::string file,
                                                        AssetProvider* assets = nullptr);

    // Resolves names to indices and checks the whole graph; throws
    // ContentError naming the file and the JSON pointer of the fault.
    void OnEnable() override;
    // False when loading failed; an Animator refuses such a controller.
    bool valid() const { return _valid; }
    const std::string& error() const { return _error; }

    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::vector<AnimationClipDef>& clips() const { return _clips; }
    const std::vector<AnimatorLayer>& layers() const { return _layers; }
    int FindParameter(int hash) const;
    int FindParameter(std::string_view name) const { return FindParameter(AnimatorHash(name)); }
    int FindClip(std::string_view name) const;

private:
    void Resolve();

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimationClipDef> _clips;
    std::vector<AnimatorLayer> _layers;
    std::unordered_map<int, int> _parameterByHash;
    bool _valid = false;
    std::string _error = "not loaded";
};

}  // namespace engine
