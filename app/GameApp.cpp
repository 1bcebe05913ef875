#include "app/GameApp.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Serde.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;
void OnQuitSignal(int) { g_quitSignal = 1; }

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error) {
    GameOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--seconds" || a == "--fps") {
            const std::string* v = value("a number");
            double number = 0;
            if (!v || !ParseNumber(*v, number) || number < 0 || (a == "--fps" && number <= 0)) {
                if (error.empty()) error = a + " needs a positive number, not '" + (v ? *v : "") + "'";
                return std::nullopt;
            }
            if (a == "--seconds") options.seconds = number;
            else options.fps = static_cast<float>(number);
        } else if (a == "--data-dir" || a == "--content" || a == "--screenshot") {
            const std::string* v = value("a path");
            if (!v) return std::nullopt;
            if (a == "--data-dir") options.dataDir = *v;
            else if (a == "--content") options.contentDir = *v;
            else options.screenshot = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return options;
}

int RunGame(const GameOptions& options) {
    if (options.dataDir) setenv("TYCOON_DATA_DIR", options.dataDir->c_str(), 1);
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);

    RegisterGameTypes();
    engine::Engine engine;
    auto& scenes = engine.Module<engine::SceneManager>();
    try {
        auto root = options.contentDir ? *options.contentDir : engine::AssetDatabase::DefaultContentRoot();
        scenes.Initialize(std::make_unique<engine::AssetDatabase>(root));
        engine::Scene& first = scenes.LoadScene(0);
        engine::Log::Message("Loaded scene '" + first.name() + "'");
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "tycoon: %s\n", e.what());
        return 1;
    }

    const float dt = 1.0f / options.fps;
    const long long frames = options.seconds > 0 ? static_cast<long long>(options.seconds * options.fps + 0.5) : -1;
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (g_quitSignal || engine.quitRequested()) break;
        engine.Step(dt);
    }
    // Quitting goes through the background notification, so the game saves once.
    engine.SetApplicationPaused(true);
    return 0;
}
