// Fuzzes the scene and asset readers: any file text either loads, or fails
// with a content error naming the file; nothing crashes, leaks or escapes as
// another exception.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/loop/Engine.h"
#include "engine/scene/PersistentRoot.h"
#include "engine/scene/SceneManager.h"

namespace {

enum class Kind { Small, Large };

// Fields of the kinds scene and asset files carry.
struct Stats {
    int hp = 0;
    float speed = 0;
    std::vector<std::string> tags;
    static void Reflect(engine::TypeBuilder<Stats>& t) {
        t.Field("hp", &Stats::hp).Field("speed", &Stats::speed).Field("tags", &Stats::tags);
    }
};

// A pointer to its own type lets a fuzzed file name another asset in _next, for example the
// assets/other.json that ContentFolder writes.
class FuzzAsset : public engine::DataAsset {
public:
    static void Reflect(engine::TypeBuilder<FuzzAsset>& t) {
        t.Field("_count", &FuzzAsset::_count)
            .Field("_colour", &FuzzAsset::_colour)
            .Field("_stats", &FuzzAsset::_stats)
            .Field("_next", &FuzzAsset::_next)
            .Field("_kind", &FuzzAsset::_kind);
    }
    int _count = 0;
    engine::Color _colour;
    std::vector<Stats> _stats;
    FuzzAsset* _next = nullptr;
    Kind _kind = Kind::Small;
};

class FuzzBehaviour : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FuzzBehaviour>& t) {
        t.Field("_target", &FuzzBehaviour::_target)
            .Field("_asset", &FuzzBehaviour::_asset)
            .Field("_offset", &FuzzBehaviour::_offset)
            .Field("_turn", &FuzzBehaviour::_turn)
            .Field("_stats", &FuzzBehaviour::_stats)
            .Field("_name", &FuzzBehaviour::_name)
            .Field("_level", &FuzzBehaviour::_level);
    }
    engine::Ref<engine::GameObject> _target;
    FuzzAsset* _asset = nullptr;
    glm::vec3 _offset{};
    glm::quat _turn{};
    Stats _stats;
    std::string _name;
    std::uint8_t _level = 0;
};

// The static's initialiser runs on the first call alone, so the folders, the fixed files and the
// type registrations are made once per process and later inputs reuse them. The process id in the
// folder name keeps fuzzers running side by side from overwriting each other's files.
std::filesystem::path ContentFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("tycoon-scene-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d / "scenes");
        std::filesystem::create_directories(d / "assets");
        // Lists a single scene, so LoadScene(0) opens the S_Fuzz.json that is rewritten for each
        // input.
        std::ofstream(d / "build.json") << R"({"scenes": ["scenes/S_Fuzz.json"]})";
        std::ofstream(d / "assets" / "other.json") << R"({"type": "FuzzAsset", "fields": {"_count": 2}})";
        auto& registry = engine::TypeRegistry::Instance();
        engine::RegisterCoreTypes();
        engine::RegisterSceneTypes();
        registry.Add<FuzzAsset>("FuzzAsset");
        registry.Add<FuzzBehaviour>("FuzzBehaviour");
        engine::Log::SetStderrEnabled(false);
        return d;
    }();
    return dir;
}

// Truncating drops the tail of a longer earlier input. The stream closes when the function
// returns, so the bytes are written out before a reader opens the file.
void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = ContentFolder();
    // The same bytes serve as scene and as asset, so one input exercises both readers.
    Write(dir / "scenes" / "S_Fuzz.json", data, size);
    Write(dir / "assets" / "fuzz.json", data, size);
    {
        // A new engine for each input keeps objects loaded by one input from reaching the next;
        // the block ends its life before the function returns.
        engine::Engine engine;
        auto& scenes = engine.Module<engine::SceneManager>();
        scenes.Initialize(std::make_unique<engine::AssetDatabase>(dir));
        // Two separate try blocks, so a refused scene does not skip the asset load. Only
        // ContentError is swallowed: another exception type leaves the function and shows up as a
        // finding.
        try {
            scenes.LoadScene(0);
            engine.Step(1.0f / 60.0f);
        } catch (const engine::ContentError&) {
        }
        try {
            (void)scenes.assets().LoadAsset("assets/fuzz.json");
        } catch (const engine::ContentError&) {
        }
        // Reached whether or not the loads were refused, and while the engine that owns the world
        // still exists.
        engine.world().Shutdown();
    }
    return 0;
}
