#pragma once
// Options of tweens: how they loop, how rotations travel, how shakes pick
// their directions, and the handle that names one tween or sequence.
// The values are numbers in files, as enums are.
#include <cstdint>

namespace engine {

enum class LoopType : int {
    Restart = 0,      // every loop runs from the start again
    Yoyo = 1,         // every other loop runs back to the start
    Incremental = 2,  // every loop continues from where the last one ended
};

enum class RotateMode : int {
    Fast = 0,           // the shortest way to the end angles
    FastBeyond360 = 1,  // the full difference, so 720 degrees turns twice
    WorldAxisAdd = 2,   // adds the angles about the world axes
    LocalAxisAdd = 3,   // adds the angles about the object's own axes
};

enum class ShakeRandomnessMode : int {
    Full = 0,      // every swing takes a fresh direction within the randomness
    Harmonic = 1,  // every second swing mirrors the last one, for a steadier shake
};

// A tween or sequence of the current engine's tween manager: an index and
// the generation of that slot, so a handle to a finished tween reads as
// inactive instead of reaching whatever reuses its slot.
struct TweenId {
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::uint32_t index = kNone;
    std::uint32_t generation = 0;
    std::uint32_t owner = 0;  // serial of the manager that made it
    bool operator==(const TweenId&) const = default;
};

}  // namespace engine
