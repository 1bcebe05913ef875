#pragma once
// What a headless run prints so a player without a display still sees the
// game go: the level, where the player is, what the wallet holds and what
// the level has unlocked.
#include <string>

namespace engine {
class Engine;
}

std::string DescribeGameState(engine::Engine& engine);
