/*
 * Stores and copies surface properties and works out the main texture's tiling and scroll. The
 * main colour lives in its own field, and the named accessors send "_Color" and "_BaseColor"
 * there; other names use the maps.
 */
#include "engine/render/Material.h"

#include <cmath>

namespace engine {

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->_shader = _shader;
    copy->_color = _color;
    // The pointer is copied, so the clone shares the texture with its source.
    copy->_mainTexture = _mainTexture;
    copy->_mainTextureScale = _mainTextureScale;
    copy->_transparent = _transparent;
    copy->_floats = _floats;
    copy->_colors = _colors;
    copy->SetTypeInfo(typeInfo());
    const std::string& base = name();
    // The suffix is added once, so cloning a clone keeps the same name.
    copy->SetName(base.ends_with(" (Instance)") ? base : base + " (Instance)");
    return copy;
}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& name) const {
    if (name == "_Color" || name == "_BaseColor") return _color;
    auto it = _colors.find(name);
    return it == _colors.end() ? Color::Black() : it->second;
}

void Material::SetColor(const std::string& name, const Color& c) {
    if (name == "_Color" || name == "_BaseColor") _color = c;
    else _colors[name] = c;
}

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("_shader", &Material::_shader)
        .Field("_color", &Material::_color)
        .Field("_mainTexture", &Material::_mainTexture)
        .Field("_mainTextureScale", &Material::_mainTextureScale)
        .Field("_transparent", &Material::_transparent)
        .Field("_floats", &Material::_floats)
        .Field("_colors", &Material::_colors);
}

Material::UvTransform Material::MainTextureUv(double time) const {
    UvTransform uv{_mainTextureScale, {0, 0}};
    // Multiplies the material's own tiling: 2 with a scrolling scale of 3 gives 6.
    if (HasFloat("_ScrollingScale")) uv.scale.y *= GetFloat("_ScrollingScale");
    if (HasFloat("_ScrollingSpeed")) {
        // Only the fraction matters to a repeating texture; keeping it small keeps it precise.
        const double repeats = time * GetFloat("_ScrollingSpeed");
        // At time 7.25 and speed 0.5, repeats is 3.625 and the offset 0.625. Because floor rounds
        // down, a negative speed also lands in 0 to 1: -0.25 becomes 0.75.
        uv.offset.y = static_cast<float>(repeats - std::floor(repeats));
    }
    return uv;
}

}  // namespace engine
