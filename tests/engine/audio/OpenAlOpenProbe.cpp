// Opens the sound device once in a fresh process and says whether it opened:
// what the device prints on the way can only be seen from outside.
#include <cstdio>
#include <string>

#include "engine/audio/openal/OpenAlBackend.h"

int main() {
    std::string error;
    auto device = engine::OpenAlBackend::Open(error);
    std::printf("%s\n", device ? "opened" : "not opened");
    return 0;
}
