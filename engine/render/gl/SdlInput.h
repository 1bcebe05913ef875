#pragma once
// Feeds SDL2's keyboard, mouse, touch and game-controller events into the
// engine's InputSystem, in screen pixels with y up, and turns the input
// system's rumble requests into controller rumble.
#include <map>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace engine {

class InputSystem;
class Window;

class SdlInput {
public:
    SdlInput(InputSystem& input, Window& window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // One event; pointer and key events that a debug window took are not fed.
    void Handle(const SDL_Event& event, bool imguiWantsMouse, bool imguiWantsKeyboard);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int slot = 0;
    };
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);
    glm::vec2 ToPixels(float windowX, float windowY) const;

    InputSystem& _input;
    Window& _window;
    std::map<SDL_JoystickID, Pad> _pads;
    std::map<SDL_FingerID, int> _fingers;
};

}  // namespace engine
