#pragma once
// How a surface looks: a shader name, a main colour and texture, and named
// float and colour properties. Materials in content/ are shared data
// assets; a renderer's `materials()` makes per-renderer instances so that
// recolouring one object leaves the others alone.
//
//   {"type": "Material", "fields": {"_shader": "Lit", "_color": "#5C9E3A",
//    "_mainTexture": {"asset": "textures/grass.png"}, "_floats": {"_Smoothness": 0.2}}}

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"

namespace engine {

class Material final : public DataAsset {
public:
    Material() = default;
    // A copy with the same properties (an instance), named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;

    // "Lit" (default: diffuse with the directional light and shadows),
    // "Unlit" (colour x texture) or "Particles" (unlit, blended).
    const std::string& shader() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }

    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    Texture* mainTexture() const { return _mainTexture; }
    void SetMainTexture(Texture* t) { _mainTexture = t; }
    const glm::vec2& mainTextureScale() const { return _mainTextureScale; }
    void SetMainTextureScale(const glm::vec2& s) { _mainTextureScale = s; }
    // The main texture's tiling and offset at game time `time`: a material
    // with "_ScrollingScale" repeats its texture that many times along v (a
    // ground path stretched to any length keeps its density), and one with
    // "_ScrollingSpeed" moves it along v by that many repeats a second.
    struct UvTransform {
        glm::vec2 scale{1, 1};
        glm::vec2 offset{0, 0};
    };
    UvTransform MainTextureUv(double time) const;
    // Alpha-blended, drawn after the opaque objects.
    bool transparent() const { return _transparent || _shader == "Particles"; }
    void SetTransparent(bool t) { _transparent = t; }

    // Named properties. "_Color" and "_BaseColor" name the main colour.
    bool HasFloat(const std::string& name) const { return _floats.count(name) != 0; }
    float GetFloat(const std::string& name) const;  // 0 when absent
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    Color GetColor(const std::string& name) const;  // black when absent
    void SetColor(const std::string& name, const Color& c);
    const OrderedMap<std::string, float>& floats() const { return _floats; }

    static void Reflect(TypeBuilder<Material>& t);

private:
    std::string _shader = "Lit";
    Color _color = Color::White();
    Texture* _mainTexture = nullptr;
    glm::vec2 _mainTextureScale{1, 1};
    bool _transparent = false;
    OrderedMap<std::string, float> _floats;
    OrderedMap<std::string, Color> _colors;
};

}  // namespace engine
