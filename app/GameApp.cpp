#include "app/GameApp.h"

#include <algorithm>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <unistd.h>

#include "app/GameIdentity.h"
#include "app/HeadlessReport.h"
#include "app/PlayLog.h"
#include "app/StartupChecks.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/Serde.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#ifdef TYCOON_WINDOW
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/render/gl/GameWindow.h"
#endif

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;
void OnQuitSignal(int) { g_quitSignal = 1; }

// What runs around every frame besides the game: the input script before it,
// the --grant and the play log after it.
struct FrameHooks {
    ScriptedRewardGrant* grant = nullptr;
    engine::InputScript* script = nullptr;
    PlayLog* log = nullptr;

    void Before(engine::Engine& engine, float dt) {
        if (script) script->BeforeStep(engine, dt);
    }
    void After(engine::Engine& engine, float dt) {
        if (grant) grant->AfterStep(engine, dt);
        if (log) log->AfterStep(engine, dt);
    }
};

// The player's stick turns with the camera's heading; the script undoes that
// so a walk toward an object heads for it whatever the camera does.
glm::vec2 StickTowardWorld(const glm::vec3& direction) {
    glm::vec3 local = direction;
    if (engine::Camera* camera = engine::Camera::main())
        local = glm::inverse(engine::EulerToQuat({0.0f, camera->transform().eulerAngles().y, 0.0f})) * direction;
    return {local.x, local.z};
}

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

#ifdef TYCOON_WINDOW
// The game in a window: measured frame times paced to the target frame rate.
// With a screenshot file it steps fixed frames of 1/fps as fast as it can
// instead, so the picture after S seconds is the same on every machine.
int RunWindowed(const GameOptions& options, engine::Engine& engine, engine::GameWindow& window, FrameHooks& hooks) {
    const bool screenshot = options.screenshot.has_value();
    const float fixedDt = 1.0f / options.fps;
    const long long frames =
        screenshot ? std::max(1LL, static_cast<long long>(options.seconds * options.fps + 0.5)) : -1;
    double elapsed = 0;
    int code = 0;
    for (long long frame = 0;; ++frame) {
        if (!window.PumpEvents() || g_quitSignal || engine.quitRequested()) break;
        window.BeginFrame();
        const float dt = screenshot ? fixedDt : window.FrameDelta();
        hooks.Before(engine, dt);
        engine.Step(dt);
        hooks.After(engine, dt);
        elapsed += dt;
        const bool last = screenshot ? frame + 1 >= frames : (options.seconds > 0 && elapsed >= options.seconds);
        if (last && screenshot) {
            std::string error;
            if (window.SaveScreenshot(*options.screenshot, error)) {
                engine::Log::Message("Screenshot written to " + options.screenshot->string());
            } else {
                std::fprintf(stderr, "tycoon: %s\n", error.c_str());
                code = 1;
            }
        }
        window.Present(!screenshot);
        if (last) break;
    }
    return code;
}
#endif

int Fail(const std::string& message) {
    std::fprintf(stderr, "tycoon: %s\n", message.c_str());
    return 1;
}

// A grant asked for on the command line that could not be made fails the run,
// so a screenshot or test never passes without it.
int GrantOutcome(const std::optional<ScriptedRewardGrant>& grant, int code) {
    if (!grant || grant->granted()) return code;
    return Fail(grant->error().empty() ? "--grant: the game ended before a level's HUD was up" : grant->error());
}

// The store goes where the player said, or in the game's data folder; a
// folder that can't hold it ends the start rather than a game that can't save.
bool OpenSaveStore(const GameOptions& options, std::filesystem::path& folder, std::string& error) {
    folder = options.dataDir ? *options.dataDir : engine::AppInfo::DataDirectory();
    error = PrepareDataFolder(folder);
    if (!error.empty()) {
        if (options.dataDir) error = "--data-dir: " + error;
        return false;
    }
    try {
        engine::PreferenceStore::SetShared(std::make_unique<engine::PreferenceStore>(folder / "preferences.db"));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Quitting goes through the background notification, so the game saves
// once; whatever it could not write is tried once more, and said.
int SaveAndQuit(engine::Engine& engine, const std::filesystem::path& folder, int code) {
    engine.SetApplicationPaused(true);
    engine::PreferenceStore& store = engine::PreferenceStore::Shared();
    if (store.HasPendingChanges() && !store.Flush())
        return Fail("could not save the game to " + store.file().string() + "; the last progress is lost");
    engine::Log::Message("Saved to " + folder.string() + " and quit.");
    return code;
}

#ifdef TYCOON_WINDOW_BINARY
// The window, its drawing and sound live in a binary of their own beside
// this one, so a headless run maps none of their libraries. Returns only
// when that binary can't be started.
int HandOverToWindowedGame() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path target = self.parent_path() / TYCOON_WINDOW_BINARY;
    // The same command line, as the kernel has it.
    std::vector<std::string> args;
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    for (std::string arg; std::getline(cmdline, arg, '\0');) args.push_back(arg);
    if (args.empty()) args.emplace_back(TYCOON_WINDOW_BINARY);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (!ec) ::execv(target.c_str(), argv.data());
    std::fprintf(stderr, "tycoon: the windowed game %s could not be started (%s); use --headless\n", target.c_str(),
                 ec ? ec.message().c_str() : std::strerror(errno));
    return 1;
}
#endif

// For the boot benchmark: says, once, when the named scene has run its first frame.
class BootMark {
public:
    BootMark() : _scene(std::getenv("TYCOON_BOOT_MARK")) {}
    void AfterFrame(engine::Engine& engine) {
        if (!_scene || _done) return;
        const engine::Scene* active = engine.world().activeScene();
        if (!active || active->name() != _scene) return;
        _done = true;
        std::printf("boot: first frame of %s\n", _scene);
        std::fflush(stdout);
    }

private:
    const char* _scene;
    bool _done = false;
};

}  // namespace

const char* GameUsage() {
    return "usage: tycoon [--headless] [--seconds S] [--fps F] [--data-dir DIR] [--content DIR]\n"
           "              [--size WxH] [--screenshot FILE] [--grant RESOURCE:AMOUNT] [--script FILE]\n"
           "              [--help]\n";
}

const char* GameOptionsHelp() {
    return "  --headless         no window and no sound; prints what happens\n"
           "  --seconds S        stop after S seconds of play\n"
           "  --fps F            frames per second of a headless run or a screenshot (60)\n"
           "  --data-dir DIR     keep the saves in DIR (default $XDG_DATA_HOME/tycoon,\n"
           "                     or ~/.local/share/tycoon)\n"
           "  --content DIR      read the game's content from DIR\n"
           "  --size WxH         window size in pixels (540x960)\n"
           "  --screenshot FILE  play S seconds in fixed frames, write the last one as a PNG\n"
           "  --grant R:N        for tests and screenshots: a second after the level's HUD\n"
           "                     is up, grant N of resource R (coins, wood) from the middle\n"
           "                     of the window\n"
           "  --script FILE      play the input script FILE (steps of wait, stick, key,\n"
           "                     walk_to and log; see content/scripts/)\n"
           "  --help             print this and exit\n";
}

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
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--headless") {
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
        } else if (a == "--size") {
            const std::string* v = value("WIDTHxHEIGHT");
            if (!v) return std::nullopt;
            const size_t x = v->find('x');
            double w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT in pixels (64..8192), not '" + *v + "'";
                return std::nullopt;
            }
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
        } else if (a == "--grant") {
            const std::string* v = value("RESOURCE:AMOUNT");
            if (!v || !(options.grant = ScriptedRewardGrant::Parse(*v, error))) return std::nullopt;
        } else if (a == "--data-dir" || a == "--content" || a == "--screenshot" || a == "--script") {
            const std::string* v = value("a path");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = a + " needs a path, not an empty one";
                return std::nullopt;
            }
            if (a == "--data-dir") options.dataDir = *v;
            else if (a == "--content") options.contentDir = *v;
            else if (a == "--script") options.script = *v;
            else options.screenshot = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return options;
}

int RunGame(const GameOptions& options) {
    engine::AppInfo::SetIdentity(GameIdentity());
#ifdef TYCOON_WINDOW_BINARY
    if (!options.headless) return HandOverToWindowedGame();
#endif
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);

    // The folders first: a wrong path is said before any window opens.
    const auto contentRoot = options.contentDir ? *options.contentDir : engine::AssetDatabase::DefaultContentRoot();
    if (std::string error = CheckContentFolder(contentRoot); !error.empty())
        return Fail(options.contentDir ? "--content: " + error : error);
    std::filesystem::path dataFolder;
    if (std::string error; !OpenSaveStore(options, dataFolder, error)) return Fail(error);

    RegisterGameTypes();
    engine::Engine engine;
#ifdef TYCOON_WINDOW
    // The window comes first, so texts are measured with the real font from the first layout on.
    std::unique_ptr<engine::GameWindow> window;
    if (!options.headless) {
        engine::WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        std::string error;
        window = engine::GameWindow::Open(engine, windowOptions, error);
        if (!window) return Fail(error);
        // Sound is welcome, not required: without a device the game plays silently.
        auto audio = engine::OpenAlBackend::Open(error);
        if (audio) engine.Module<engine::AudioSystem>().SetBackend(std::move(audio));
        else engine::Log::Warning("No sound: " + error);
    }
#else
    if (!options.headless) return Fail("this build has no window (built without TYCOON_WINDOW); use --headless");
#endif
    std::optional<ScriptedRewardGrant> grant;
    if (options.grant) grant.emplace(*options.grant);
    std::optional<engine::InputScript> script;
    if (options.script) {
        try {
            script = engine::InputScript::Load(*options.script);
        } catch (const engine::ContentError& e) {
            return Fail(std::string("--script: ") + e.what());
        }
        script->stickFromWorld = StickTowardWorld;
    }
    PlayLog playLog;
    FrameHooks hooks{grant ? &*grant : nullptr, script ? &*script : nullptr,
                     options.headless || script ? &playLog : nullptr};
    auto& scenes = engine.Module<engine::SceneManager>();
    try {
        scenes.Initialize(std::make_unique<engine::AssetDatabase>(contentRoot));
        scenes.LoadScene(0);
    } catch (const engine::ContentError& e) {
        return Fail(e.what());
    }

#ifdef TYCOON_WINDOW
    if (window) {
        const int code =
            SaveAndQuit(engine, dataFolder, GrantOutcome(grant, RunWindowed(options, engine, *window, hooks)));
        engine.world().Shutdown();  // objects go while the window's modules still work
        window.reset();
        return code;
    }
#endif
    const float dt = 1.0f / options.fps;
    const long long frames = options.seconds > 0 ? static_cast<long long>(options.seconds * options.fps + 0.5) : -1;
    // Every five simulated seconds, and at the end, say what is going on.
    const long long reportEvery = std::max(1LL, static_cast<long long>(5 * options.fps + 0.5));
    BootMark bootMark;
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (g_quitSignal || engine.quitRequested()) break;
        hooks.Before(engine, dt);
        engine.Step(dt);
        hooks.After(engine, dt);
        bootMark.AfterFrame(engine);
        if ((frame + 1) % reportEvery == 0) engine::Log::Message(DescribeGameState(engine));
    }
    if (frames < 0 || frames % reportEvery != 0) engine::Log::Message(DescribeGameState(engine));
    return SaveAndQuit(engine, dataFolder, GrantOutcome(grant, 0));
}
