#pragma once
// Base of everything a canvas draws (images, raw images, text): a colour,
// whether it catches pointers, and a renderer tint that selectables and
// toggles set for their states without touching the authored colour.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Canvas;
class RectTransform;

// A square a graphic draws by itself (a UI particle): centre in screen pixels.
struct UiQuad {
    glm::vec2 centre{0};
    float halfSize = 0;
    Color color;
};

class Graphic : public Behaviour {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    // Multiplies the colour when drawn (state tints, toggle marks); white by default.
    const Color& rendererTint() const { return _rendererTint; }
    void SetRendererTint(const Color& c) { _rendererTint = c; }

    // Colour x tint x the alpha of the canvas groups above.
    Color drawColor() const;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;

    // Whether a screen point hits this graphic (the rectangle by default).
    virtual bool Raycast(glm::vec2 screenPoint) const;

    // A graphic drawn as loose squares rather than its rectangle fills them
    // (its draw colour already applied) and returns true.
    virtual bool CollectQuads(std::vector<UiQuad>& out) const {
        (void)out;
        return false;
    }

    // A graphic needs a rectangle; one written without gets the default one.
    void Awake() override;

    static void Reflect(TypeBuilder<Graphic>& t);

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _rendererTint = Color::White();
};

}  // namespace engine
