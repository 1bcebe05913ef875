#pragma once
// Shows a choppable object's mesh stages by its health: stage 0 first, the
// last stage at full health.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/combat/UnitHealth.h"

namespace ZanthGames::CombatSystem {

class UnitHealthMeshActivator : public engine::Behaviour {
public:
    enum class ChoppableMeshActivationType : std::int32_t { MeshReplace = 0, MeshCompose = 1 };
    // (current index, stage index) -> whether the stage shows.
    using ChoppableMeshActivationComparer = std::function<bool(int, int)>;

    // current / max x count, rounded half to even, clamped to the stages; 0 for a maximum of 0.
    static int StageIndex(int current, int max, int count);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UnitHealthMeshActivator>& t) {
        t.Field("_meshActivationType", &UnitHealthMeshActivator::_meshActivationType)
            .Field("_choppableHealth", &UnitHealthMeshActivator::_choppableHealth)
            .Field("_meshes", &UnitHealthMeshActivator::_meshes);
    }

private:
    void Refresh();

    ChoppableMeshActivationType _meshActivationType = ChoppableMeshActivationType::MeshReplace;
    engine::Ref<UnitHealth> _choppableHealth;
    std::vector<engine::Ref<engine::GameObject>> _meshes;
    ChoppableMeshActivationComparer _comparer;
    engine::EventHandle _changed;
};

}  // namespace ZanthGames::CombatSystem
