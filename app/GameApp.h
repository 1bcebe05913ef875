#pragma once
// Command line and start-up of the game binary.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "player/hud/ScriptedRewardGrant.h"

struct GameOptions {
    bool help = false;  // --help: print the usage, run nothing
    bool headless = false;
    double seconds = 0;  // 0: until quit
    float fps = 60;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::filesystem::path> screenshot;
    // Window size in pixels (portrait by default), from --size WxH.
    int width = 540;
    int height = 960;
    // --grant RESOURCE:AMOUNT, for tests and screenshots.
    std::optional<ScriptedRewardGrant::Request> grant;
    // --script FILE: an input script played from the first frame.
    std::optional<std::filesystem::path> script;
};

// The usage lines --help prints (and a bad command line under its error).
const char* GameUsage();
// What each option does, for --help.
const char* GameOptionsHelp();

// Parses the arguments; on a bad command line returns nothing and fills `error`.
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error);

// Runs the game; returns the process exit code.
int RunGame(const GameOptions& options);
