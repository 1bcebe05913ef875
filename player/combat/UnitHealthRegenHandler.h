#pragma once
// How a health regrows: a policy object held by UnitHealth and stepped by it
// every frame while its unit is alive.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Serde.h"
#include "engine/core/TypeRegistry.h"
#include "player/stats/UnitStats.h"

namespace ZanthGames::CombatSystem {

class UnitHealth;

class UnitHealthRegenHandler {
public:
    virtual ~UnitHealthRegenHandler() = default;
    virtual void SetTarget(UnitHealth& health) { _unitHealth = &health; }
    virtual void Tick() = 0;
    // The class name as files give it.
    virtual const char* ClassName() const = 0;

protected:
    UnitHealth* _unitHealth = nullptr;
};

// A steady trickle from the HealthRegen stat (points per second), paid out
// in whole points every interval, paused for a while after each hit.
class UnitHealthRegenHandler_ConstantPassive final : public UnitHealthRegenHandler {
public:
    ~UnitHealthRegenHandler_ConstantPassive() override;
    void SetTarget(UnitHealth& health) override;
    void Tick() override;
    const char* ClassName() const override { return "UnitHealthRegenHandler_ConstantPassive"; }

    float _regenInterval = 0;
    float _regenInterruptionTime = 2;

    static void Reflect(engine::TypeBuilder<UnitHealthRegenHandler_ConstantPassive>& t) {
        t.Field("_regenInterval", &UnitHealthRegenHandler_ConstantPassive::_regenInterval)
            .Field("_regenInterruptionTime", &UnitHealthRegenHandler_ConstantPassive::_regenInterruptionTime);
    }

private:
    float RegenPerSecond();

    float _accumulatedHealthToRegen = 0;
    float _regenTimer = 0;
    Stats::UnitStat<float>* _healthRegen = nullptr;
    bool _healthRegenLookedUp = false;
    engine::EventHandle _changed;
};

}  // namespace ZanthGames::CombatSystem

// {"type": "UnitHealthRegenHandler_ConstantPassive", "_regenInterval": 0.5}; null for none.
template <> struct engine::Serde<std::shared_ptr<ZanthGames::CombatSystem::UnitHealthRegenHandler>> {
    static void Read(const Json& j, std::shared_ptr<ZanthGames::CombatSystem::UnitHealthRegenHandler>& out,
                     ReadContext& ctx);
    static Json Write(const std::shared_ptr<ZanthGames::CombatSystem::UnitHealthRegenHandler>& handler,
                      WriteContext& ctx);
};
