/*
 * Maps a health value to a stage index and switches the mesh objects to match. Awake picks the
 * rule for which stages show and subscribes to health changes; Start and every later change run
 * the same Refresh.
 */
#include "player/combat/UnitHealthMeshActivator.h"

#include "core/extensions/NumberExtensions.h"

namespace ZanthGames::CombatSystem {

int UnitHealthMeshActivator::StageIndex(int current, int max, int count) {
    if (count <= 0 || max <= 0) return 0;
    // With 4 stages and a maximum of 10, health 5 gives 2 and health 1 gives 0.4, so 0. Full
    // health gives 4, which the clamp brings back to the last stage, 3.
    const int index = FloatExtensions::RoundToInt(static_cast<float>(current) / static_cast<float>(max) *
                                                  static_cast<float>(count));
    return IntExtensions::Clamp(index, 0, count - 1);
}

void UnitHealthMeshActivator::Awake() {
    // At index 2 of 4, replacing shows stage 2 alone, while composing shows 0, 1 and 2.
    if (_meshActivationType == ChoppableMeshActivationType::MeshReplace)
        _comparer = [](int current, int stage) { return stage == current; };
    else
        _comparer = [](int current, int stage) { return stage <= current; };
    if (_choppableHealth)
        _changed = _choppableHealth->HealthChanged.Subscribe([this](const UnitHealthChangedEventData&) { Refresh(); });
}

void UnitHealthMeshActivator::Start() { Refresh(); }

void UnitHealthMeshActivator::OnDestroy() {
    if (_choppableHealth) _choppableHealth->HealthChanged.Unsubscribe(_changed);
}

void UnitHealthMeshActivator::Refresh() {
    if (_meshes.empty() || !_choppableHealth) return;
    const int count = static_cast<int>(_meshes.size());
    const int index = StageIndex(_choppableHealth->CurrentHealth(), _choppableHealth->MaxHealth(), count);
    // Empty entries are skipped but still count as stages, so they leave a gap and do not shift
    // the others.
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* mesh = _meshes[static_cast<size_t>(i)].get()) mesh->SetActive(_comparer(index, i));
}

}  // namespace ZanthGames::CombatSystem
