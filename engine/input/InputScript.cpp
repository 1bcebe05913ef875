/*
 * Plays a text script as if a player were at the controls, feeding keys, taps and a gamepad stick
 * into InputSystem. Parse turns each line into a step and throws ContentError on the first bad
 * one, so BeforeStep works from checked steps. BeforeStep is called once per frame before the
 * frame runs: it begins the current step, adds up its time and finishes it. Begin and Finish are a
 * pair, since Finish releases whatever the step holds down and moves to the next one. A step that
 * times out is logged and the script goes on.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Serde.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// Words of one line; a double-quoted word may hold spaces.
std::vector<std::string> SplitWords(std::string_view line, bool& unterminated) {
    std::vector<std::string> words;
    unterminated = false;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A '#' starts a comment only where a word would begin, so "Door#2" stays one word.
        if (i >= line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                unterminated = true;
                break;
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            // Scanning resumes right after the closing quote, so text touching it becomes a
            // separate word. The quotes themselves are not kept, and "" yields an empty word.
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& fileName) {
    InputScript script;
    script._fileName = fileName;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Throws and so never returns, which is why the code after each call can rely on the check
        // having passed.
        auto fail = [&](std::string_view what) {
            throw ContentError(fmt::format("{}:{}: {} (in '{}')", fileName, lineNumber, what, line));
        };
        bool unterminated = false;
        const std::vector<std::string> words = SplitWords(line, unterminated);
        if (unterminated) fail("a quote is not closed");
        if (words.empty()) continue;
        auto number = [&](size_t index, std::string_view what) {
            if (index >= words.size()) fail(fmt::format("{} is missing", what));
            char* end = nullptr;
            const float value = std::strtof(words[index].c_str(), &end);
            // The whole word has to be a finite number: "2s" leaves an 's' behind and is refused,
            // and so are "inf" and "nan".
            if (end == words[index].c_str() || *end != '\0' || !std::isfinite(value))
                fail(fmt::format("{} '{}' is not a number", what, words[index]));
            return value;
        };
        auto seconds = [&](size_t index) {
            const float value = number(index, "the seconds");
            if (value < 0) fail("the seconds are negative");
            return value;
        };
        Step step;
        step.line = lineNumber;
        const std::string& command = words[0];
        size_t expected = 0;
        if (command == "wait") {
            step.kind = Step::Kind::Wait;
            step.seconds = seconds(1);
            expected = 2;
        } else if (command == "stick") {
            step.kind = Step::Kind::Stick;
            step.stick = {number(1, "the stick's x"), number(2, "the stick's y")};
            // The small margin lets rounded diagonals through, such as 0.7071 0.7072, whose length
            // is about 1.00006.
            if (glm::length(step.stick) > 1.0001f) fail("the stick reaches beyond 1");
            step.seconds = seconds(3);
            expected = 4;
        } else if (command == "key") {
            step.kind = Step::Kind::Key;
            if (words.size() < 2) fail("the key is missing");
            const std::optional<KeyCode> key = ParseKeyCode(words[1]);
            if (!key || *key == KeyCode::None) fail(fmt::format("'{}' names no key", words[1]));
            step.key = *key;
            step.seconds = seconds(2);
            expected = 3;
        } else if (command == "tap") {
            step.kind = Step::Kind::Tap;
            step.stick = {number(1, "the pixel's x"), number(2, "the pixel's y")};
            if (step.stick.x < 0 || step.stick.y < 0) fail("the pixel is off the screen");
            step.seconds = 0.05f;  // held for a few frames, as a finger would
            expected = 3;
        } else if (command == "walk_to") {
            step.kind = Step::Kind::WalkTo;
            if (words.size() < 2 || words[1].empty()) fail("the object to walk to is missing");
            step.target = words[1];
            // Radius and time limit are optional but positional, so setting the limit means
            // writing the radius too.
            step.radius = words.size() > 2 ? number(2, "the radius") : 0.5f;
            step.seconds = words.size() > 3 ? seconds(3) : 30.0f;
            if (step.radius <= 0) fail("the radius is not positive");
            // Accepts the words present up to the maximum of four. With five, expected stays 4 and
            // the check after the chain reports words[4].
            expected = std::min<size_t>(words.size(), 4);
        } else if (command == "wait_for") {
            step.kind = Step::Kind::WaitFor;
            if (words.size() < 2 || words[1].empty()) fail("the object to wait for is missing");
            step.target = words[1];
            step.seconds = words.size() > 2 ? seconds(2) : 30.0f;
            expected = std::min<size_t>(words.size(), 3);
        } else if (command == "log") {
            step.kind = Step::Kind::Log;
            // The message is cut from the raw line and not from `words`, so inner spacing, quotes
            // and '#' stay in it. An unclosed quote has already failed above.
            const size_t start = line.find("log") + 3;
            step.target = line.substr(line.find_first_not_of(" \t", start) == std::string::npos
                                          ? line.size()
                                          : line.find_first_not_of(" \t", start));
            script._steps.push_back(std::move(step));
            // Skips the check for extra words, since a message may have any number of them.
            continue;
        } else {
            fail(fmt::format("unknown step '{}' (wait, stick, key, tap, walk_to, wait_for, log)", command));
        }
        if (words.size() > expected) fail(fmt::format("'{}' is one word too many", words[expected]));
        script._steps.push_back(std::move(step));
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ContentError(path.string() + ": the input script can't be opened");
    std::ostringstream text;
    text << file.rdbuf();
    // The path is passed on as the file name, so parse errors read "path:line: reason".
    return Parse(text.str(), path.string());
}

void InputScript::FeedStick(Engine& engine, glm::vec2 value) {
    auto& input = engine.Module<InputSystem>();
    // The script's pad is connected in slot 0 on first use. Finish also comes through here, so
    // even a script with no stick step connects it.
    if (!_connected) {
        input.FeedGamepadConnected(0, "Input script", false);
        _connected = true;
    }
    // Only changes are fed; a steady stick relies on InputSystem holding the last value.
    if (value != _fedStick) input.FeedGamepadStick(0, true, value);
    _fedStick = value;
}

void InputScript::Begin(Engine& engine) {
    _begun = true;
    _elapsed = 0;
    const Step& step = _steps[_current];
    switch (step.kind) {
        case Step::Kind::Stick: FeedStick(engine, step.stick); break;
        case Step::Kind::Key:
            engine.Module<InputSystem>().FeedKey(step.key, true);
            _heldKey = step.key;
            break;
        case Step::Kind::Tap: {
            auto& input = engine.Module<InputSystem>();
            // The script's y runs from the opposite screen edge to the one fed here: at height
            // 1080, y = 100 becomes 980. The pointer moves before the button goes down, so the
            // press lands on the pixel.
            input.FeedMouseMove({step.stick.x, static_cast<float>(Screen::height()) - step.stick.y});
            input.FeedMouseButton(0, true);
            _tapping = true;
            break;
        }
        case Step::Kind::Log: Log::Message("script: " + step.target); break;
        // The waiting and walking steps need no setup; BeforeStep handles them on each call.
        default: break;
    }
}

// Releases everything the step may hold, whatever its kind, so no key, button or stick push leaks
// into the next step. That step begins on the next BeforeStep call, so one frame runs with the
// input released even between two stick steps.
void InputScript::Finish(Engine& engine, std::string_view outcome) {
    if (!outcome.empty()) Log::Message(fmt::format("script: {}", outcome));
    if (_heldKey != KeyCode::None) engine.Module<InputSystem>().FeedKey(_heldKey, false);
    if (_tapping) engine.Module<InputSystem>().FeedMouseButton(0, false);
    _tapping = false;
    _heldKey = KeyCode::None;
    FeedStick(engine, glm::vec2(0));
    _begun = false;
    if (++_current >= _steps.size()) Log::Message("script: done");
}

// The result has three meanings for BeforeStep: nothing when the target or walker can't be found,
// exactly zero on arrival, otherwise the push to feed. Both objects are looked up again each call,
// so a moving target is followed.
std::optional<glm::vec2> InputScript::SteerToward(Engine& engine, const Step& step) {
    GameObject* target = engine.world().FindGameObject(step.target);
    auto walkers = engine.world().FindGameObjectsWithTag(walkerTag);
    if (!target || walkers.empty()) return std::nullopt;
    glm::vec3 offset = target->transform().position() - walkers.front()->transform().position();
    // Height is ignored, so a target above or below the walker counts as reached by its ground
    // distance.
    offset.y = 0;
    const float distance = glm::length(offset);
    // Returning here also protects the division below: the radius is positive, so distance is
    // above zero past this point.
    if (distance <= step.radius) return glm::vec2(0);
    const glm::vec3 direction = offset / distance;
    glm::vec2 stick = stickFromWorld ? stickFromWorld(direction) : glm::vec2(direction.x, direction.z);
    // Ease in over the last metre so the walker stops inside the radius.
    const float strength = std::clamp(distance - step.radius + 0.35f, 0.35f, 1.0f);
    if (const float length = glm::length(stick); length > 0) stick *= strength / length;
    return stick;
}

void InputScript::BeforeStep(Engine& engine, float dt) {
    if (finished()) return;
    // A step's time counts the frames that ran with its input: the first
    // frame after it began adds nothing yet.
    if (!_begun) Begin(engine);
    else _elapsed += _lastDt;
    // Kept for the next call, because this frame has yet to run. For "wait 0.1" at a dt of 0.05,
    // the calls see 0, 0.05 and 0.1, so two frames pass before the step finishes.
    _lastDt = dt;
    const Step& step = _steps[_current];
    switch (step.kind) {
        case Step::Kind::Log: Finish(engine, ""); break;
        case Step::Kind::Wait:
        case Step::Kind::Stick:
        case Step::Kind::Key:
        case Step::Kind::Tap:
            // The margin absorbs rounding in the summed frame times, which could otherwise cost
            // the step an extra frame.
            if (_elapsed >= step.seconds - 1e-4f) Finish(engine, "");
            break;
        case Step::Kind::WaitFor:
            // Presence is tested before the time limit, so an object that appears just as time
            // runs out still counts as found.
            if (engine.world().FindGameObject(step.target))
                Finish(engine, fmt::format("{} is there after {:.1f} s", step.target, _elapsed));
            else if (_elapsed >= step.seconds)
                Finish(engine, fmt::format("gave up waiting for {} after {:.1f} s", step.target, _elapsed));
            break;
        case Step::Kind::WalkTo: {
            const std::optional<glm::vec2> stick = SteerToward(engine, step);
            // A missing object ends the step at once with a warning instead of waiting for it; a
            // wait_for step ahead of this one covers objects that appear later.
            if (!stick) {
                Log::Warning(fmt::format("{}:{}: walk_to: no object named '{}' (or no walker tagged '{}') in the level",
                                         _fileName, step.line, step.target, walkerTag));
                Finish(engine, "");
            } else if (*stick == glm::vec2(0)) {
                Finish(engine, fmt::format("reached {} after {:.1f} s", step.target, _elapsed));
            } else if (_elapsed >= step.seconds) {
                Finish(engine, fmt::format("gave up walking to {} after {:.1f} s", step.target, _elapsed));
            } else {
                // Fed again each frame because the direction and strength change as the walker
                // moves.
                FeedStick(engine, *stick);
            }
            break;
        }
    }
}

}  // namespace engine
