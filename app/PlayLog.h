#pragma once
// What a headless run prints as it happens: the wallet's changes (summed over
// half a second, so a stream of flying coins is one line) and every unlock.
#include <map>
#include <set>
#include <string>

namespace engine {
class Engine;
}

class PlayLog {
public:
    void AfterStep(engine::Engine& engine, float dt);

private:
    struct Seen {
        int amount = 0;
        int reported = 0;
    };
    std::map<std::string, Seen> _wallet;
    std::set<std::string> _unlocked;
    std::string _scene;
    float _sinceReport = 0;
};
