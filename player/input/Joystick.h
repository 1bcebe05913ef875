#pragma once
// The on-screen joystick: a pad (background) and its knob (handle) on a UI
// canvas. Pressing and dragging on its rectangle gives a direction of length
// up to 1, with a dead zone, optional single-axis output and snapping of
// each axis to -1, 0 or 1. The variants that move the pad under the finger
// are in JoystickVariants.h.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
}  // namespace engine

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };
enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    float Horizontal() const;
    float Vertical() const;
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
    bool InputDetected() const { return inputDetected; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float range);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float zone);
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions options) { axisOptions = options; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool snap) { snapX = snap; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool snap) { snapY = snap; }
    void SetBackground(engine::RectTransform* rect) { background.Reset(rect); }
    void SetHandle(engine::RectTransform* rect) { handle.Reset(rect); }

    void Start() override;
    void OnEnable() override { ResetHandle(); }
    void OnDisable() override { ResetHandle(); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::CallbackList<> pointerDown;

    static void Reflect(engine::TypeBuilder<Joystick>& t);

protected:
    // Applies the dead zone and the rim to `input`; variants also move the pad.
    virtual void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, engine::Camera* camera);
    // A screen point as an anchored position of the background inside this rectangle.
    glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const;

    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    engine::RectTransform* baseRect = nullptr;

private:
    void FormatInput();
    float SnapFloat(float value, AxisOptions snapAxis) const;
    void ResetHandle();

    bool inputDetected = false;
    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Canvas* canvas = nullptr;
    engine::Ref<engine::Camera> cam;
    glm::vec2 input{0.0f};
};
