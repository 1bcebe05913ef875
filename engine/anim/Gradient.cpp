/*
 * Evaluates colour and alpha separately from two key lists and joins them at the end. SetKeys
 * sorts both lists, which the binary search in Locate depends on, and Evaluate then blends towards
 * or takes whole the key that Locate picks. Reading starts from copies of the gradient's present
 * keys and mode, replaces those the JSON names and stores them only at the end, so a failed read
 * leaves the gradient as it was.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys with equal times keep their given order. Two keys at 0.5 thus make a hard
    // step: times up to 0.5 blend towards the first of them, later times start from the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Index of the first key at or after `time`, and the blend from the key before it.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float time) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    // At or before the first key there is nothing to blend from; a blend of 1 means the key's own
    // value. Past the last key the same holds for the last one. The list must not be empty, which
    // Evaluate checks before calling.
    if (it == keys.begin()) return {0, 1.0f};
    if (it == keys.end()) return {keys.size() - 1, 1.0f};
    const Key& before = *(it - 1);
    const float span = it->time - before.time;
    // With keys at 0.2 and 0.6, time 0.3 gives index 1 and a blend of 0.1 / 0.4 = 0.25: Blend mode
    // goes a quarter of the way from key 0 to key 1, Fixed mode takes key 1 whole.
    const float blend = span > 0 ? (time - before.time) / span : 1.0f;
    return {static_cast<size_t>(it - keys.begin()), blend};
}

void ExpectObject(const Json& j, const char* what, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected ") + what + ", got " + JsonTypeName(j));
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    SortByTime(_colorKeys);
    SortByTime(_alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    // These stand when a key list is empty: white without colour keys, opaque without alpha keys.
    Color rgb = Color::White();
    float alpha = 1;
    if (!_colorKeys.empty()) {
        auto [i, blend] = Locate(_colorKeys, time);
        rgb = _colorKeys[i].color;
        if (_mode == GradientMode::Blend && i > 0 && blend < 1) rgb = Color::Lerp(_colorKeys[i - 1].color, rgb, blend);
    }
    if (!_alphaKeys.empty()) {
        auto [i, blend] = Locate(_alphaKeys, time);
        alpha = _alphaKeys[i].alpha;
        if (_mode == GradientMode::Blend && i > 0 && blend < 1)
            alpha = _alphaKeys[i - 1].alpha + (alpha - _alphaKeys[i - 1].alpha) * blend;
    }
    return rgb.WithAlpha(alpha);
}

void Serde<Gradient>::Read(const Json& j, Gradient& out, ReadContext& ctx) {
    ExpectObject(j, "a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}", ctx);
    std::vector<GradientColorKey> colors = out.colorKeys();
    std::vector<GradientAlphaKey> alphas = out.alphaKeys();
    GradientMode mode = out.mode();
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::Scope scope(ctx, it.key());
        const std::string& name = it.key();
        if (name == "colorKeys" || name == "alphaKeys") {
            if (!it->is_array()) ctx.Fail(std::string("expected an array of keys, got ") + JsonTypeName(*it));
            const bool isColor = name == "colorKeys";
            // An array in the file replaces the old keys as a whole. The list gets its full size
            // first, so each member can be read straight into its slot.
            if (isColor) colors.assign(it->size(), {});
            else alphas.assign(it->size(), {});
            for (size_t i = 0; i < it->size(); ++i) {
                ReadContext::Scope item(ctx, i);
                const Json& key = (*it)[i];
                const char* valueName = isColor ? "color" : "alpha";
                ExpectObject(key, isColor ? "{\"color\": ..., \"time\": t}" : "{\"alpha\": a, \"time\": t}", ctx);
                // Both members are required; otherwise a missing one would silently keep its
                // default, such as time 0.
                if (!key.contains("time")) ctx.Fail("key without \"time\"");
                if (!key.contains(valueName)) ctx.Fail(std::string("key without \"") + valueName + "\"");
                for (auto m = key.begin(); m != key.end(); ++m) {
                    ReadContext::Scope member(ctx, m.key());
                    if (m.key() == "time") Serde<float>::Read(*m, isColor ? colors[i].time : alphas[i].time, ctx);
                    else if (m.key() == valueName && isColor) Serde<Color>::Read(*m, colors[i].color, ctx);
                    else if (m.key() == valueName) Serde<float>::Read(*m, alphas[i].alpha, ctx);
                    else if (!ctx.ignoreUnknownFields()) ctx.Fail("unknown key member '" + m.key() + "'");
                }
            }
        } else if (name == "mode") {
            // The type is tested first, so get<int> runs on integers only, and the cast below sees
            // just 0 or 1.
            if (!it->is_number_integer() || (it->get<int>() != 0 && it->get<int>() != 1))
                ctx.Fail("expected a gradient mode (0 blend, 1 fixed), got " + it->dump());
            mode = static_cast<GradientMode>(it->get<int>());
        } else if (!ctx.ignoreUnknownFields()) {
            ctx.Fail("unknown gradient member '" + name + "'");
        }
    }
    // SetKeys sorts, so the keys may stand in any order in the file.
    out.SetKeys(std::move(colors), std::move(alphas));
    out.SetMode(mode);
}

Json Serde<Gradient>::Write(const Gradient& gradient, WriteContext&) {
    Json colors = Json::array(), alphas = Json::array();
    // Writes three floats starting at r, which leaves out the alpha and relies on r, g and b lying
    // next to each other.
    for (const GradientColorKey& k : gradient.colorKeys())
        colors.push_back({{"color", WriteFloats(&k.color.r, 3)}, {"time", FloatToJson(k.time)}});
    for (const GradientAlphaKey& k : gradient.alphaKeys())
        alphas.push_back({{"alpha", FloatToJson(k.alpha)}, {"time", FloatToJson(k.time)}});
    return Json{{"colorKeys", std::move(colors)}, {"alphaKeys", std::move(alphas)},
                {"mode", static_cast<int>(gradient.mode())}};
}

}  // namespace engine
