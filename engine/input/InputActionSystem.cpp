/*
 * Evaluates the enabled input actions at each frame start and cancels those in progress when focus
 * is lost. Actions register through Add and Remove, which their own callbacks may call midway, so
 * both loops work by index up to a count taken beforehand and compact the list afterwards.
 */
#include "engine/input/InputActionSystem.h"

#include <algorithm>

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputActionSystem::InputActionSystem(Engine& engine)
    : _engine(engine), _input(engine.Module<InputSystem>()) {
    // Subscribed after the InputSystem's own frame start, so actions read this frame's state.
    _frameHandle = engine.frameStarted.Subscribe([this] { Evaluate(); });
}

InputActionSystem::~InputActionSystem() {
    _engine.frameStarted.Unsubscribe(_frameHandle);
    // Actions can outlive the system, so their back pointers are cleared.
    for (InputAction* action : _actions)
        if (action) action->_system = nullptr;
}

InputActionSystem* InputActionSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<InputActionSystem>() : nullptr;
}

void InputActionSystem::Evaluate() {
    _evaluating = true;
    // Actions enabled by a callback join the next frame.
    const size_t count = _actions.size();
    for (size_t i = 0; i < count; ++i)
        if (InputAction* action = _actions[i]) action->Evaluate(_input, defaultStickDeadzone, time(), frame());
    _evaluating = false;
    std::erase(_actions, nullptr);
}

void InputActionSystem::OnFocusLost() {
    // Released first, so the cancel callbacks already find the input let go.
    _input.ReleaseAll();
    _evaluating = true;
    const size_t count = _actions.size();
    for (size_t i = 0; i < count; ++i)
        if (InputAction* action = _actions[i]) action->CancelInProgress(time());
    _evaluating = false;
    std::erase(_actions, nullptr);
}

void InputActionSystem::FocusLost(Engine& engine) {
    // Looks the system up without creating it; without one there are no actions to cancel.
    if (InputActionSystem* system = engine.FindModule<InputActionSystem>()) system->OnFocusLost();
    else engine.Module<InputSystem>().ReleaseAll();
}

void InputActionSystem::Add(InputAction* action) {
    if (std::find(_actions.begin(), _actions.end(), action) == _actions.end()) _actions.push_back(action);
}

void InputActionSystem::Remove(InputAction* action) {
    auto it = std::find(_actions.begin(), _actions.end(), action);
    if (it == _actions.end()) return;
    // Erasing would shift the actions still to be visited, so the slot is blanked until the loop
    // ends.
    if (_evaluating) *it = nullptr;
    else _actions.erase(it);
}

}  // namespace engine
