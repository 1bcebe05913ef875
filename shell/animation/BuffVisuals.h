#pragma once
// Visuals of running buffs, keyed by the stat they boost: the manager
// switches the first visual of a stat type on or off and says so.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/stats/UnitStats.h"

class BuffVisual_Base : public engine::Behaviour {
public:
    using UnitStatType = ZanthGames::CombatSystem::UnitStatType;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

    UnitStatType Type = UnitStatType::MaxHealth;

    static void Reflect(engine::TypeBuilder<BuffVisual_Base>& t) {
        t.Field("_objectsToDisable", &BuffVisual_Base::_objectsToDisable).Field("Type", &BuffVisual_Base::Type);
    }

protected:
    std::vector<engine::Ref<engine::GameObject>> _objectsToDisable;
};

class BuffVisualManager : public engine::Behaviour {
public:
    using UnitStatType = ZanthGames::CombatSystem::UnitStatType;

    // A type without a visual does nothing.
    void Activate(UnitStatType type);
    void Deactivate(UnitStatType type);

    engine::Event<UnitStatType> BuffActivated;
    engine::Event<UnitStatType> BuffDeactivated;

    static void Reflect(engine::TypeBuilder<BuffVisualManager>& t) {
        t.Field("_buffVisuals", &BuffVisualManager::_buffVisuals);
    }

private:
    BuffVisual_Base* Find(UnitStatType type) const;

    std::vector<engine::Ref<BuffVisual_Base>> _buffVisuals;
};
