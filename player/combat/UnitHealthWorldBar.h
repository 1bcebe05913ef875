#pragma once
// A small health bar made of meshes above a unit, for views without a
// world-space canvas: the fill's pivot scales along x with the health
// portion, and the bar hides while the unit is at full health.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/combat/UnitHealth.h"

namespace ZanthGames::CombatSystem {

class UnitHealthWorldBar : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UnitHealthWorldBar>& t) {
        t.Field("_unitHealth", &UnitHealthWorldBar::_unitHealth)
            .Field("_fillPivot", &UnitHealthWorldBar::_fillPivot)
            .Field("_barRoot", &UnitHealthWorldBar::_barRoot)
            .Field("_hideWhenFull", &UnitHealthWorldBar::_hideWhenFull);
    }

private:
    void Refresh();

    engine::Ref<UnitHealth> _unitHealth;
    engine::Ref<engine::Transform> _fillPivot;
    engine::Ref<engine::GameObject> _barRoot;
    bool _hideWhenFull = true;
    engine::EventHandle _changed;
};

}  // namespace ZanthGames::CombatSystem
