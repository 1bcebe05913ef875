#pragma once
// Haptic presets for the whole game. Whether the device supports haptics is
// asked once, when the class is first used; without support every call is
// ignored. On this platform the presets are felt as gamepad rumble.
#include <optional>

#include "engine/input/Haptics.h"

class HapticsManager {
public:
    // The device's presets, number for number.
    using HapticType = engine::HapticPreset;

    static void Haptic(HapticType type);
    static void SelectionHaptic() { Haptic(HapticType::Selection); }
    static void SuccessHaptic() { Haptic(HapticType::Success); }
    static void WarningHaptic() { Haptic(HapticType::Warning); }
    static void FailureHaptic() { Haptic(HapticType::Failure); }
    static void LightImpactHaptic() { Haptic(HapticType::LightImpact); }
    static void MediumImpactHaptic() { Haptic(HapticType::MediumImpact); }
    static void HeavyImpactHaptic() { Haptic(HapticType::HeavyImpact); }
    static void RigidImpactHaptic() { Haptic(HapticType::RigidImpact); }
    static void SoftImpactHaptic() { Haptic(HapticType::SoftImpact); }
    // The global switch: while off, presets play without being felt.
    static void SetHapticsEnabled(bool enabled);

    static bool HapticsSupported();
    // Forgets the support answer, so the next use asks the device again (a new engine in tests).
    static void ForgetSupport() { _hapticsSupported.reset(); }

private:
    inline static std::optional<bool> _hapticsSupported;
};
