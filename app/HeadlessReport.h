#pragma once
// What a headless run prints so a player without a display still sees the
// game go: the level, where the player is and what the wallet holds.
#include <string>

namespace engine {
class Engine;
}

std::string DescribeGameState(engine::Engine& engine);
