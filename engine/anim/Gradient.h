#pragma once
// A colour ramp over 0..1 made of colour keys and alpha keys, blended
// between keys or held at each key, for effects that change colour over time.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Serde.h"

namespace engine {

enum class GradientMode : int { Blend = 0, Fixed = 1 };

struct GradientColorKey {
    Color color;  // alpha is ignored; alpha keys carry it
    float time = 0;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    // Opaque white, as a new gradient in the editor.
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // Blend: linear between neighbouring keys. Fixed: the colour of the
    // first key at or after `time`. Outside the keys, the end keys hold.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }
    GradientMode mode() const { return _mode; }
    // Keys are kept sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetMode(GradientMode mode) { _mode = mode; }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> _colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    std::vector<GradientAlphaKey> _alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};
    GradientMode _mode = GradientMode::Blend;
};

// {"colorKeys": [{"color": [r, g, b], "time": 0}], "alphaKeys": [{"alpha": 1, "time": 0}], "mode": 0};
// a colour is any form colours take in files ([r, g, b], [r, g, b, a], "#RRGGBB").
template <> struct Serde<Gradient> {
    static void Read(const Json& j, Gradient& out, ReadContext& ctx);
    static Json Write(const Gradient& gradient, WriteContext& ctx);
};

}  // namespace engine
