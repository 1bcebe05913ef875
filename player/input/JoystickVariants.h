/*
 * Declares four Joystick subclasses that differ in which hooks they override: none, or Start and
 * both pointer handlers, with HandleInput added for the two that have a move threshold. Each
 * Reflect names Joystick as the base, and a subclass with its own settings registers them there
 * too. The run-time switching type keeps its own threshold and does not derive from the dynamic
 * one, so a change to one leaves the other as it was.
 */
#pragma once
// Joysticks whose pad comes to the finger: the floating one appears where
// the press lands, the dynamic one also drags the pad along past its move
// threshold, and the variable one switches between fixed, floating and
// dynamic at run time.
#include "player/input/Joystick.h"

// Overrides nothing, so it behaves exactly as the base Joystick does; it only adds a separate type
// to register.
class FixedJoystick : public Joystick {
public:
    static void Reflect(engine::TypeBuilder<FixedJoystick>& t) { t.Base<Joystick>("Joystick"); }
};

class FloatingJoystick : public Joystick {
public:
    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<FloatingJoystick>& t) { t.Base<Joystick>("Joystick"); }
};

class DynamicJoystick : public Joystick {
public:
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float threshold);

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<DynamicJoystick>& t) {
        t.Base<Joystick>("Joystick").Field("moveThreshold", &DynamicJoystick::moveThreshold);
    }

protected:
    void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, engine::Camera* camera) override;

private:
    float moveThreshold = 1;
};

class VariableJoystick : public Joystick {
public:
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float threshold);
    JoystickType GetJoystickType() const { return joystickType; }
    void SetMode(JoystickType type);

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<VariableJoystick>& t) {
        t.Base<Joystick>("Joystick")
            .Field("moveThreshold", &VariableJoystick::moveThreshold)
            .Field("joystickType", &VariableJoystick::joystickType);
    }

protected:
    void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, engine::Camera* camera) override;

private:
    float moveThreshold = 1;
    // Starts as a fixed pad until reflected data or SetMode chooses another mode.
    JoystickType joystickType = JoystickType::Fixed;
    glm::vec2 fixedPosition{0.0f};
};
