#pragma once
// Images: a sprite drawn whole, nine-sliced or partly filled (progress bars,
// radial cooldowns), and a raw image showing a whole texture or a part of it.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins per method: horizontal Left 0 / Right 1; vertical Bottom 0 /
    // Top 1; radial 90 corners BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
    // radial 180 and 360 edges Bottom 0, Left 1, Top 2, Right 3.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const Sprite& sprite() const { return _sprite; }
    void SetSprite(const Sprite& s) { _sprite = s; }
    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool cw) { _fillClockwise = cw; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool p) { _preserveAspect = p; }

    // Sizes the rectangle to the sprite's native size, when it has one.
    void SetNativeSize();

    // Layout: the preferred size is the sprite's native size.
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    static void Reflect(TypeBuilder<Image>& t);

private:
    Sprite _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

class RawImage : public Graphic {
public:
    // An image file under content/.
    const Sprite& texture() const { return _texture; }
    void SetTexture(const Sprite& t) { _texture = t; }
    // A texture made at run time (a render texture), which the renderer
    // recognises; it takes precedence over the file.
    Object* runtimeTexture() const { return _runtimeTexture.get(); }
    void SetRuntimeTexture(Object* texture) { _runtimeTexture.Reset(texture); }
    // The part of the texture shown, in 0..1 texture coordinates.
    const Rect& uvRect() const { return _uvRect; }
    void SetUvRect(const Rect& r) { _uvRect = r; }

    static void Reflect(TypeBuilder<RawImage>& t);

private:
    Sprite _texture;
    Ref<Object> _runtimeTexture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine
