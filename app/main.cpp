/*
 * Turns the command line into an exit code: 2 when it can't be parsed, 0 after --help, otherwise
 * whatever RunGame returns.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseGameOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tycoon: %s\n%s", error.c_str(), GameUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(GameUsage(), stdout);
        std::fputs(GameOptionsHelp(), stdout);
        return 0;
    }
    return RunGame(*options);
}
