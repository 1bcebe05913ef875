/*
 * Subscribes to the group's upgrade event on enable and unsubscribes on disable, because the
 * handler captures this object and reads its position at the time of each upgrade.
 */
#include "world/upgrademenu/UpgradeSystemParticlePlayerOnUpgrade.h"

#include "engine/core/Transform.h"
#include "shell/effects/PlayableManager.h"

void UpgradeSystemParticlePlayerOnUpgrade::OnEnable() {
    if (!_statUpgradeGroup) return;
    _upgraded = _statUpgradeGroup->StatUpgraded.Subscribe([this](StatSystem::BaseStatUpgradeData* upgrade) {
        PlayableManager::PlayAtPosition(upgrade->PlayableId(), transform().position());
    });
}

void UpgradeSystemParticlePlayerOnUpgrade::OnDisable() {
    if (_statUpgradeGroup) _statUpgradeGroup->StatUpgraded.Unsubscribe(_upgraded);
}
