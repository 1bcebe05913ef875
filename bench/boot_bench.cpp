// Time from starting the game binary headless to the first frame of a
// playable level 1 (its nav mesh ready), beside a program that only reads
// and parses the same content folder, and the ratio. Each iteration starts
// both processes; the game is stopped once it reports that frame. It also
// counts the window, audio and network libraries the headless game had
// mapped by then (there should be none).
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kMarkRequest = "TYCOON_BOOT_MARK=S_Level_1";
constexpr std::string_view kMark = "boot: first frame of S_Level_1";
constexpr std::array kUnwantedLibraries = {"/libSDL2", "/libepoxy", "/libGL",     "/libEGL",  "/libopenal", "/libasound",
                                           "/libpulse", "/libcurl", "/libX11", "/libwayland", "/libxcb"};

using Clock = std::chrono::steady_clock;

std::string GameBinary() {
    const char* env = std::getenv("TYCOON_BOOT_BINARY");  // to measure another build
    return env && *env ? env : TYCOON_BINARY;
}

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;  // its standard output
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    child.out = fdopen(fds[0], "r");
    return child;
}

int Reap(Child& child) {
    if (child.out) fclose(child.out);
    int status = 0;
    if (child.pid > 0) waitpid(child.pid, &status, 0);
    return status;
}

int UnwantedLibrariesMapped(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    int found = 0;
    std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    for (const char* name : kUnwantedLibraries) found += text.find(name) != std::string::npos;
    return found;
}

// Seconds from spawning the game to its report of level 1's first frame; negative when it ends
// (after a minute of play at most) without one.
double BootGame(const std::filesystem::path& dataDir, int& unwanted) {
    const auto start = Clock::now();
    Child game = Spawn({GameBinary(), "--headless", "--seconds", "60", "--data-dir", dataDir.string(), "--content", TYCOON_CONTENT},
                       {kMarkRequest});
    if (game.pid <= 0 || !game.out) return -1;
    char line[512];
    bool seen = false;
    while (!seen && std::fgets(line, sizeof(line), game.out)) seen = std::string_view(line).starts_with(kMark);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seen) unwanted = UnwantedLibrariesMapped(game.pid);
    kill(game.pid, SIGTERM);
    Reap(game);
    return seen ? seconds : -1;
}

double ParseContent() {
    const auto start = Clock::now();
    Child parser = Spawn({BOOT_BASELINE, TYCOON_CONTENT}, {});
    if (parser.pid <= 0) return -1;
    char line[64];
    while (parser.out && std::fgets(line, sizeof(line), parser.out)) {
    }
    const int status = Reap(parser);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_BootToFirstFrameOfLevel1(benchmark::State& state) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tycoon-boot-bench-" + std::to_string(getpid()));
    double boot = 0, baseline = 0;
    int unwanted = 0;
    for (auto _ : state) {
        const double parse = ParseContent();
        const double game = BootGame(dataDir, unwanted);
        if (parse < 0 || game < 0) {
            state.SkipWithError("the game or the content parser did not get there; run them by hand to see why");
            break;
        }
        state.SetIterationTime(game);
        boot += game;
        baseline += parse;
    }
    std::filesystem::remove_all(dataDir);
    const double n = static_cast<double>(state.iterations());
    state.counters["boot_ms"] = boot / n * 1e3;
    state.counters["parse_only_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = baseline > 0 ? boot / baseline : 0;
    state.counters["window_audio_net_libs"] = unwanted;
}
BENCHMARK(BM_BootToFirstFrameOfLevel1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
