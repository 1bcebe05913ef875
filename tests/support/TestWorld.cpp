/*
 * Captures log lines through a listener and advances an engine by whole frames of a fixed length.
 */
#include "tests/support/TestWorld.h"

#include <cmath>
#include <cstdlib>

namespace testing_support {

LogCapture::LogCapture() : _wasStderr(engine::Log::StderrEnabled()) {
    engine::Log::SetStderrEnabled(false);
    // The listener keeps this object's address, so the capture must stay in place until its
    // destructor removes it.
    _id = engine::Log::AddListener([this](const std::string& text, const std::string&, engine::LogType type) {
        _lines.push_back({type, text});
    });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveListener(_id);
    // Restoring the earlier setting, not simply true, lets captures nest.
    engine::Log::SetStderrEnabled(_wasStderr);
}

namespace {
std::vector<std::string> OfType(const std::vector<LogCapture::Line>& lines, engine::LogType type) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.type == type) out.push_back(l.text);
    return out;
}
}  // namespace

std::vector<std::string> LogCapture::errors() const { return OfType(_lines, engine::LogType::Error); }
std::vector<std::string> LogCapture::warnings() const { return OfType(_lines, engine::LogType::Warning); }
std::vector<std::string> LogCapture::messages() const { return OfType(_lines, engine::LogType::Message); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::filesystem::path ContentRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TYCOON_CONTENT"); env && *env) return env;
    return engine::AssetDatabase::DefaultContentRoot();
}

TestWorld::TestWorld(std::filesystem::path contentRoot) {
    // Without a content root the scene manager is left uninitialized, which suits tests that build
    // their objects from JSON.
    if (!contentRoot.empty()) scenes().Initialize(std::make_unique<engine::AssetDatabase>(contentRoot));
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) _engine.Step(dt);
}

void TestWorld::StepSeconds(double seconds, float dt) {
    // Rounding matters: as a float, 1/60 is slightly too large, so 0.25 s divides to just under 15
    // and truncation would lose a frame.
    Step(static_cast<int>(std::llround(seconds / dt)), dt);
}

}  // namespace testing_support
