#pragma once
// Haptic presets, felt as rumble on the gamepad in use. Each preset is one
// rumble of its own strength and length; a device without a rumbling
// gamepad supports none. The input backend turns the rumble into device
// rumble through the input system's rumble sink.
//
//   engine::Haptics::Current()->Play(engine::HapticPreset::LightImpact);
#include "engine/loop/Engine.h"

namespace engine {

// Numbered as the game's haptic types are.
enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

struct RumblePattern {
    float lowFrequency = 0;   // 0..1, the heavy motor
    float highFrequency = 0;  // 0..1, the light motor
    float seconds = 0;
};

class Haptics final : public EngineModule {
public:
    explicit Haptics(Engine& engine);
    // The haptics of the current engine (made on first use); null without an engine.
    static Haptics* Current();

    // Whether a connected gamepad can rumble now.
    bool IsSupported() const;
    // While off, presets are accepted and nothing is felt.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }
    // Rumbles the gamepad in use; None, no gamepad or switched off: nothing is felt.
    void Play(HapticPreset preset);
    // Presets asked for since the engine started, felt or not (tests, debug views).
    int requestCount() const { return _requests; }

    static RumblePattern PatternOf(HapticPreset preset);

private:
    Engine& _engine;
    bool _enabled = true;
    int _requests = 0;
};

}  // namespace engine
