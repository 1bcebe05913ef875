#pragma once
// A haptic on every click of the button on the same object.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/audio/HapticsManager.h"

class HapticOnButtonPress : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<HapticOnButtonPress>& t) {
        t.Field("_hapticType", &HapticOnButtonPress::_hapticType);
    }

private:
    HapticsManager::HapticType _hapticType = HapticsManager::HapticType::MediumImpact;
    engine::Ref<engine::Button> button;
    engine::EventHandle _click;
};
