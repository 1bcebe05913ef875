/*
 * Evaluates a value over time from keys sorted by time, and reads and writes such curves as JSON.
 * Evaluate first folds the time into the key range by the wrap mode, then finds the two keys
 * around it and interpolates between them, as a cubic Hermite segment or, when a weight applies,
 * as a Bezier. The searches rest on the sort order, so SetKeys sorts and AddKey inserts in place.
 * The JSON reader goes through SetKeys too, so a file may list keys in any order.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// std::fmod keeps the sign of x, so a negative remainder is shifted up: -0.25 with m = 1 gives
// 0.75.
float PositiveMod(float x, float m) {
    float r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

// The in side of a key shapes the segment that ends at it, the out side the segment that starts at
// it.
bool UsesInWeight(const Keyframe& k) {
    return k.weightedMode == KeyframeWeightedMode::In || k.weightedMode == KeyframeWeightedMode::Both;
}
bool UsesOutWeight(const Keyframe& k) {
    return k.weightedMode == KeyframeWeightedMode::Out || k.weightedMode == KeyframeWeightedMode::Both;
}

float Bezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

// Parameter u of a monotonic Bezier (0, x1, x2, 1) whose x is `x`.
float SolveBezierX(float x1, float x2, float x) {
    // The bracket works because x rises with u while x1 and x2 lie in 0..1, which the clamped
    // weights ensure. Starting at u = x is already exact for x1 = 1/3 and x2 = 2/3, where x equals
    // u.
    float lo = 0, hi = 1, u = x;
    for (int i = 0; i < 8; ++i) {  // Newton, kept inside the bracket
        const float err = Bezier(0, x1, x2, 1, u) - x;
        if (std::abs(err) < 1e-6f) return u;
        if (err < 0) lo = u;
        else hi = u;
        const float v = 1 - u;
        const float slope = 3 * v * v * x1 + 6 * v * u * (x2 - x1) + 3 * u * u * (1 - x2);
        // A near-zero slope would throw the step far away, so -1 is used to fall outside the
        // bracket and force a halving instead. With x1 = 1 and x2 = 0 the slope is 0 at u = 0.5.
        const float next = slope > 1e-6f ? u - err / slope : -1.0f;
        u = (next > lo && next < hi) ? next : 0.5f * (lo + hi);
    }
    // 24 rounds narrow even a full-width bracket to about 1e-7, which bounds the error in u when
    // the tolerance is not met.
    for (int i = 0; i < 24; ++i) {  // bisection for flat stretches
        const float err = Bezier(0, x1, x2, 1, u) - x;
        if (std::abs(err) < 1e-6f) break;
        if (err < 0) lo = u;
        else hi = u;
        u = 0.5f * (lo + hi);
    }
    return u;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    // Stable, so keys that share a time keep their given order; the curve then jumps at that time
    // from the first one's value to the last one's.
    std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so a single key stands for the whole curve.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, value)});
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
    if (it != _keys.end() && it->time == key.time) return -1;
    it = _keys.insert(it, key);
    return static_cast<int>(it - _keys.begin());
}

void AnimationCurve::RemoveKey(size_t index) {
    if (index < _keys.size()) _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

float AnimationCurve::WrapTime(float time) const {
    const float first = _keys.front().time;
    const float last = _keys.back().time;
    const float span = last - first;
    if (time >= first && time <= last) return time;
    const CurveWrapMode mode = time < first ? _preWrapMode : _postWrapMode;
    // Runs before the modes because std::fmod has no usable result for an infinite time or a zero
    // span; both land on an end key.
    if (span <= 0 || !std::isfinite(time)) return std::clamp(time, first, last);
    switch (mode) {
        case CurveWrapMode::Loop:
            return first + PositiveMod(time - first, span);
        case CurveWrapMode::PingPong: {
            // Keys from 0 to 1 and time 1.25 give x = 1.25, past the span, so the way back yields
            // 0.75; Loop would give 0.25.
            const float x = PositiveMod(time - first, 2 * span);
            return first + (x <= span ? x : 2 * span - x);
        }
        case CurveWrapMode::Clamp:
        default:
            return std::clamp(time, first, last);
    }
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent marks a step: the value holds until the next key is reached.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    if (UsesOutWeight(a) || UsesInWeight(b)) {
        // A side without its own weight gets 1/3, which places its control point where the
        // unweighted cubic has it.
        const float w0 = UsesOutWeight(a) ? std::clamp(a.outWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
        const float w1 = UsesInWeight(b) ? std::clamp(b.inWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
        const float u = SolveBezierX(w0, 1 - w1, s);
        return Bezier(a.value, a.value + w0 * dt * a.outTangent, b.value - w1 * dt * b.inTangent, b.value, u);
    }
    // Tangents are slopes per unit of time, so they are scaled by dt to fit s in 0..1. From value
    // 0 to 1 with both tangents 0, s = 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * m1;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (_keys.size() == 1) return _keys.front().value;
    const float t = WrapTime(time);
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    // The first key later than t ends the segment and the one before it starts it; a time equal to
    // an inner key gives s = 0 and so that key's own value.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    return EvaluateSegment(*(next - 1), *next, t);
}

// ---- JSON -----------------------------------------------------------------------

namespace {

float ReadTangent(const Json& j, ReadContext& ctx) {
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    ctx.Fail(std::string("expected a number, \"Infinity\" or \"-Infinity\", got ") + JsonTypeName(j));
}

Json WriteTangent(float value) {
    // JSON has no number for infinity, so step tangents are stored as the strings ReadTangent
    // accepts.
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return FloatToJson(value);
}

template <class E>
E ReadEnum(const Json& j, int max, const char* what, ReadContext& ctx) {
    if (!j.is_number_integer() || j.get<int>() < 0 || j.get<int>() > max)
        ctx.Fail(std::string("expected ") + what + " (0 to " + std::to_string(max) + "), got " + j.dump());
    return static_cast<E>(j.get<int>());
}

void ReadKey(const Json& j, Keyframe& key, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected a key object, got ") + JsonTypeName(j));
    bool hasTime = false, hasValue = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::Scope scope(ctx, it.key());
        const std::string& name = it.key();
        if (name == "time") {
            Serde<float>::Read(*it, key.time, ctx);
            hasTime = true;
        } else if (name == "value") {
            Serde<float>::Read(*it, key.value, ctx);
            hasValue = true;
        } else if (name == "inTangent") {
            key.inTangent = ReadTangent(*it, ctx);
        } else if (name == "outTangent") {
            key.outTangent = ReadTangent(*it, ctx);
        } else if (name == "inWeight") {
            Serde<float>::Read(*it, key.inWeight, ctx);
        } else if (name == "outWeight") {
            Serde<float>::Read(*it, key.outWeight, ctx);
        } else if (name == "weightedMode") {
            key.weightedMode = ReadEnum<KeyframeWeightedMode>(*it, 3, "a weighted mode", ctx);
        } else if (!ctx.ignoreUnknownFields()) {
            ctx.Fail("unknown key member '" + name + "'");
        }
    }
    // Members left out keep what the key was constructed with; time and value alone are required.
    if (!hasTime) ctx.Fail("key without \"time\"");
    if (!hasValue) ctx.Fail("key without \"value\"");
    if (!std::isfinite(key.time)) ctx.Fail("key time is not finite");
}

}  // namespace

void Serde<AnimationCurve>::Read(const Json& j, AnimationCurve& out, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected a curve {\"keys\": [...]}, got ") + JsonTypeName(j));
    std::vector<Keyframe> keys;
    CurveWrapMode pre = CurveWrapMode::Clamp, post = CurveWrapMode::Clamp;
    bool hasKeys = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::Scope scope(ctx, it.key());
        const std::string& name = it.key();
        if (name == "keys") {
            if (!it->is_array()) ctx.Fail(std::string("expected an array of keys, got ") + JsonTypeName(*it));
            keys.resize(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                ReadContext::Scope item(ctx, i);
                ReadKey((*it)[i], keys[i], ctx);
            }
            hasKeys = true;
        } else if (name == "preWrapMode") {
            pre = ReadEnum<CurveWrapMode>(*it, 2, "a wrap mode", ctx);
        } else if (name == "postWrapMode") {
            post = ReadEnum<CurveWrapMode>(*it, 2, "a wrap mode", ctx);
        } else if (!ctx.ignoreUnknownFields()) {
            ctx.Fail("unknown curve member '" + name + "'");
        }
    }
    if (!hasKeys) ctx.Fail("curve without \"keys\"");
    // The output curve is first touched here, after everything has been read, so a failure above
    // leaves the old curve as it was. Wrap modes absent from the JSON become Clamp rather than
    // keeping the old ones.
    out.SetKeys(std::move(keys));
    out.SetPreWrapMode(pre);
    out.SetPostWrapMode(post);
}

Json Serde<AnimationCurve>::Write(const AnimationCurve& curve, WriteContext&) {
    Json keys = Json::array();
    for (const Keyframe& k : curve.keys()) {
        Json key = {{"time", FloatToJson(k.time)},
                    {"value", FloatToJson(k.value)},
                    {"inTangent", WriteTangent(k.inTangent)},
                    {"outTangent", WriteTangent(k.outTangent)}};
        // Evaluation ignores the weights in mode None, so they are left out and such a key reads
        // back with its default weights.
        if (k.weightedMode != KeyframeWeightedMode::None) {
            key["inWeight"] = FloatToJson(k.inWeight);
            key["outWeight"] = FloatToJson(k.outWeight);
            key["weightedMode"] = static_cast<int>(k.weightedMode);
        }
        keys.push_back(std::move(key));
    }
    return Json{{"keys", std::move(keys)},
                {"preWrapMode", static_cast<int>(curve.preWrapMode())},
                {"postWrapMode", static_cast<int>(curve.postWrapMode())}};
}

}  // namespace engine
