#pragma once
// Colour helpers: alpha changes and a readable text colour over a background.
#include "engine/core/Color.h"

class ColorExtensions {
public:
    static engine::Color WithA(const engine::Color& color, float a) { return color.WithAlpha(a); }
    // Opaque black over light colours (luminance above 0.5), white over dark ones.
    static engine::Color Contrast(const engine::Color& color) {
        const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        return luminance > 0.5f ? engine::Color::Black() : engine::Color::White();
    }
};
