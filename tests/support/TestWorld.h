#pragma once
// Test fixture support: an engine with a content folder, stepped by hand,
// and a capture of what the log said.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"

namespace testing_support {

// Collects every log line while it lives; stderr stays quiet meanwhile.
class LogCapture {
public:
    struct Line {
        engine::LogType type;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    const std::vector<Line>& lines() const { return _lines; }
    std::vector<std::string> errors() const;
    std::vector<std::string> warnings() const;
    std::vector<std::string> messages() const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    int _id;
    bool _wasStderr;
    std::vector<Line> _lines;
};

// The repository's content folder.
std::filesystem::path ContentRoot();

// An engine stepped with fixed frames. With a content root it loads its build list.
class TestWorld {
public:
    explicit TestWorld(std::filesystem::path contentRoot = {});
    engine::Engine& engine() { return _engine; }
    engine::World& world() { return _engine.world(); }
    engine::SceneManager& scenes() { return _engine.Module<engine::SceneManager>(); }

    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    void StepSeconds(double seconds, float dt = 1.0f / 60.0f);

private:
    engine::Engine _engine;
};

}  // namespace testing_support
