#pragma once
// A scripted player for headless runs and tests: a plain text file of steps
// fed to the input system between frames, one after another, on a virtual
// gamepad in slot 0 and the keyboard.
//
//   # a comment; blank lines are skipped
//   wait 2                         let go of everything for 2 s
//   stick 0 1 1.5                  hold the left stick at (0, 1) for 1.5 s
//   key space 0.2                  hold a key for 0.2 s
//   walk_to "Money Pile" 0.8 10    steer the walker toward the object until it
//                                  is within 0.8 m on the ground, 10 s at most
//   tap 470 290                    press and release the left mouse button at
//                                  that pixel (x from the left, y from the top)
//   wait_for Market 20             wait until an active object of that name
//                                  exists (a level loaded, a building
//                                  unlocked), 20 s at most
//   log Paying the market          prints "script: Paying the market"
//
// The walker is the object tagged "Player". A wanted world direction becomes
// a stick direction through `stickFromWorld` (identity on x/z unless the game
// accounts for its camera).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

class Engine;

class InputScript {
public:
    struct Step {
        enum class Kind { Wait, Stick, Key, Tap, WalkTo, WaitFor, Log };
        Kind kind = Kind::Wait;
        float seconds = 0;
        glm::vec2 stick{0};  // stick's direction, tap's pixel
        KeyCode key = KeyCode::None;
        std::string target;  // walk_to's and wait_for's object name, log's text
        float radius = 0.5f;
        int line = 0;
    };

    // A step that can't be read throws ContentError naming the file and line.
    static InputScript Parse(std::string_view text, const std::string& fileName);
    static InputScript Load(const std::filesystem::path& path);

    // Feeds the current step's input for the coming frame of `dt` seconds.
    void BeforeStep(Engine& engine, float dt);
    bool finished() const { return _current >= _steps.size(); }
    const std::vector<Step>& steps() const { return _steps; }

    std::function<glm::vec2(const glm::vec3& worldDirection)> stickFromWorld;
    std::string walkerTag = "Player";

private:
    void Begin(Engine& engine);
    void Finish(Engine& engine, std::string_view outcome);
    std::optional<glm::vec2> SteerToward(Engine& engine, const Step& step);
    void FeedStick(Engine& engine, glm::vec2 value);

    std::string _fileName;
    std::vector<Step> _steps;
    size_t _current = 0;
    bool _begun = false;
    bool _connected = false;
    float _elapsed = 0;
    float _lastDt = 0;
    glm::vec2 _fedStick{0};
    KeyCode _heldKey = KeyCode::None;
    bool _tapping = false;
};

}  // namespace engine
