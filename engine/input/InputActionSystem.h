#pragma once
// Evaluates the engine's enabled input actions once a frame, right after
// the InputSystem takes in the fed input, and offers the window backend its
// focus-loss hook. Actions join while enabled, in the order they were enabled.
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputControlPath.h"
#include "engine/loop/Engine.h"

namespace engine {

class InputAction;
class InputSystem;

class InputActionSystem final : public EngineModule {
public:
    explicit InputActionSystem(Engine& engine);
    ~InputActionSystem() override;

    // The current engine's (made on first use); null without an engine.
    static InputActionSystem* Current();

    // The window lost focus: everything held is released and every action in
    // progress is canceled at once, with a zero value.
    void OnFocusLost();
    // For the window backend: the above when actions are in use, else just
    // the InputSystem's release of everything held.
    static void FocusLost(Engine& engine);

    // Applied to sticks that have no stick dead zone of their own.
    StickDeadzone defaultStickDeadzone;

    InputSystem& input() { return _input; }
    double time() const { return _engine.time().unscaledTime; }
    // 1 in the engine's first frame; 0 before it.
    std::uint64_t frame() const { return _engine.time().frameCount + 1; }

private:
    friend class InputAction;
    void Evaluate();
    void Add(InputAction* action);
    void Remove(InputAction* action);

    Engine& _engine;
    InputSystem& _input;
    EventHandle _frameHandle;
    std::vector<InputAction*> _actions;  // null where one left during a pass
    bool _evaluating = false;
};

}  // namespace engine
