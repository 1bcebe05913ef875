#include "engine/input/Haptics.h"

#include <array>

#include "engine/input/InputSystem.h"

namespace engine {

Haptics::Haptics(Engine& engine) : _engine(engine) {}

Haptics* Haptics::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<Haptics>() : nullptr;
}

bool Haptics::IsSupported() const {
    const GamepadState* pad = _engine.Module<InputSystem>().currentGamepad();
    return pad && pad->supportsRumble;
}

RumblePattern Haptics::PatternOf(HapticPreset preset) {
    // Phone presets are taps of a few milliseconds; a gamepad motor needs a
    // little longer to be felt at all, so the short ones last 30-60 ms.
    static constexpr std::array<RumblePattern, 10> kPatterns{{
        {0.00f, 0.25f, 0.03f},  // Selection: the lightest tick
        {0.30f, 0.60f, 0.15f},  // Success
        {0.50f, 0.50f, 0.20f},  // Warning
        {0.80f, 0.60f, 0.30f},  // Failure: the longest and heaviest buzz
        {0.15f, 0.35f, 0.05f},  // LightImpact
        {0.40f, 0.50f, 0.08f},  // MediumImpact
        {0.90f, 0.70f, 0.12f},  // HeavyImpact
        {0.20f, 0.90f, 0.04f},  // RigidImpact: sharp, high motor
        {0.50f, 0.10f, 0.10f},  // SoftImpact: dull, low motor
        {0.00f, 0.00f, 0.00f},  // None
    }};
    const auto i = static_cast<size_t>(preset);
    return i < kPatterns.size() ? kPatterns[i] : RumblePattern{};
}

void Haptics::Play(HapticPreset preset) {
    ++_requests;
    if (!_enabled || preset == HapticPreset::None) return;
    InputSystem& input = _engine.Module<InputSystem>();
    const GamepadState* pad = input.currentGamepad();
    if (!pad || !pad->supportsRumble) return;
    const RumblePattern p = PatternOf(preset);
    input.SetMotorSpeeds(input.currentGamepadSlot(), p.lowFrequency, p.highFrequency, p.seconds);
}

}  // namespace engine
