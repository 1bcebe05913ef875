#pragma once
// A curve of keyframes, as designers draw them for take sizes, sway shares,
// icon counts and custom eases. Segments are cubic Hermite with tangents
// scaled by the key interval (or weighted Bezier where a key says so); an
// infinite tangent holds the left key's value until the next key.
#include <vector>

#include "engine/core/Serde.h"

namespace engine {

// What the curve does before its first key and after its last one.
enum class CurveWrapMode : int { Clamp = 0, Loop = 1, PingPong = 2 };

// Which of a key's tangent weights are in use (others count as 1/3).
enum class KeyframeWeightedMode : int { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    KeyframeWeightedMode weightedMode = KeyframeWeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0, float outTangent_ = 0)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A flat line at `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 for an empty curve; a single key's value everywhere.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    size_t length() const { return _keys.size(); }
    const Keyframe& operator[](size_t index) const { return _keys[index]; }
    void SetKeys(std::vector<Keyframe> keys);
    // Inserts in time order; a key at a time already used is refused (-1).
    int AddKey(const Keyframe& key);
    void RemoveKey(size_t index);

    CurveWrapMode preWrapMode() const { return _preWrapMode; }
    CurveWrapMode postWrapMode() const { return _postWrapMode; }
    void SetPreWrapMode(CurveWrapMode mode) { _preWrapMode = mode; }
    void SetPostWrapMode(CurveWrapMode mode) { _postWrapMode = mode; }

    bool operator==(const AnimationCurve&) const = default;

private:
    float WrapTime(float time) const;
    static float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time);

    std::vector<Keyframe> _keys;
    CurveWrapMode _preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode _postWrapMode = CurveWrapMode::Clamp;
};

// {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...],
//  "preWrapMode": 0, "postWrapMode": 0}. A key may add "inWeight",
// "outWeight" and "weightedMode"; an infinite tangent is "Infinity" or "-Infinity".
template <> struct Serde<AnimationCurve> {
    static void Read(const Json& j, AnimationCurve& out, ReadContext& ctx);
    static Json Write(const AnimationCurve& curve, WriteContext& ctx);
};

}  // namespace engine
