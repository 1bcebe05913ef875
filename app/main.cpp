#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseGameOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tycoon: %s\n", error.c_str());
        std::fprintf(stderr,
                     "usage: tycoon [--headless] [--seconds S] [--fps F] [--data-dir DIR] [--content DIR]\n"
                     "              [--size WxH] [--screenshot FILE]\n");
        return 2;
    }
    return RunGame(*options);
}
