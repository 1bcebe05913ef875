#pragma once
// Base of the controls (buttons, toggles, sliders): the interactable flag,
// which canvas groups above may veto, and the colour tint of a target
// graphic for the normal, pressed and disabled states.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
    static void Reflect(TypeBuilder<ColorBlock>& t);
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Pressed = 1, Disabled = 2 };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return _transition; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& c);

    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return _pointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows canvas groups that change under the control.
    void LateUpdate() override;

    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    // Applies the state's tint to the target graphic.
    void UpdateVisualState();

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    bool _pointerDown = false;
    SelectionState _shownState = SelectionState::Normal;
};

}  // namespace engine
