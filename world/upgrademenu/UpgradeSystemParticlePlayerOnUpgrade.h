#pragma once
// Plays each bought upgrade's effect at this object (an upgrade building)
// while enabled.
#include "engine/core/Behaviour.h"
#include "world/upgrades/StatUpgradeGroup.h"

class UpgradeSystemParticlePlayerOnUpgrade : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UpgradeSystemParticlePlayerOnUpgrade>& t) {
        t.Field("_statUpgradeGroup", &UpgradeSystemParticlePlayerOnUpgrade::_statUpgradeGroup);
    }

private:
    StatSystem::StatUpgradeGroup* _statUpgradeGroup = nullptr;
    engine::EventHandle _upgraded;
};
