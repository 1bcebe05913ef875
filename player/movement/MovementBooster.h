#pragma once
// Extra speed for holding the stick at (nearly) full tilt: after a few
// seconds above the threshold its speed modifier joins the unit's MoveSpeed
// stat, and it leaves in the first frame the tilt drops.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/input/JoystickInputSO.h"
#include "player/stats/Unit.h"
#include "player/stats/UnitStatModifier.h"

class MovementBooster : public engine::Behaviour {
public:
    using SpeedModifier = ZanthGames::CombatSystem::UnitStatModifierFloat;

    bool BoosterApplied() const { return _boosterApplied; }
    // The booster's own modifier instance (applied as it is, never cloned).
    SpeedModifier& Modifier() const { return *_speedModifier; }

    void Setup(ZanthGames::CombatSystem::Unit* unit, JoystickInputSO* input) {
        _unit.Reset(unit);
        _input = input;
    }

    void Update() override;

    static void Reflect(engine::TypeBuilder<MovementBooster>& t) {
        t.Field("_unit", &MovementBooster::_unit)
            .Field("_input", &MovementBooster::_input)
            .Field("_intensityThreshold", &MovementBooster::_intensityThreshold)
            .Field("_activateAfter", &MovementBooster::_activateAfter)
            .Field("_speedModifier", &MovementBooster::_speedModifier);
    }

private:
    void Apply(ZanthGames::CombatSystem::Unit& unit);
    void Remove();

    engine::Ref<ZanthGames::CombatSystem::Unit> _unit;
    JoystickInputSO* _input = nullptr;
    float _intensityThreshold = 0.9f;
    float _activateAfter = 3;
    bool _boosterApplied = false;
    std::shared_ptr<SpeedModifier> _speedModifier = std::make_shared<SpeedModifier>();
    float _timer = 0;
};

// The booster's modifier in a file: its fields, as a float modifier record.
template <> struct engine::Serde<std::shared_ptr<ZanthGames::CombatSystem::UnitStatModifierFloat>> {
    static void Read(const Json& j, std::shared_ptr<ZanthGames::CombatSystem::UnitStatModifierFloat>& out,
                     ReadContext& ctx);
    static Json Write(const std::shared_ptr<ZanthGames::CombatSystem::UnitStatModifierFloat>& m, WriteContext& ctx);
};
