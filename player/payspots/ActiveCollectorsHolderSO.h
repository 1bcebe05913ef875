#pragma once
// The pay spots open in the level, for whatever asks how much is still to
// pay on average (daily quests, rewarded money offers). Spots register
// through editor-wired callbacks.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/payspots/GenericResourceObjectCollector.h"

class ActiveCollectorsHolderSO : public engine::DataAsset {
public:
    // A spot listed already is not listed twice.
    void RegisterCollector(BasicResourceObjectCollector* collector);
    void UnregisterCollector(BasicResourceObjectCollector* collector);
    int ActiveCollectorsCount() const;
    // The registered spots' remaining values over their count, rounded down; 0 with none.
    int AverageRemainingValue() const;

    static void Reflect(engine::TypeBuilder<ActiveCollectorsHolderSO>& t) {
        t.Method("RegisterCollector", &ActiveCollectorsHolderSO::EditorRegister)
            .Method("UnregisterCollector", &ActiveCollectorsHolderSO::EditorUnregister);
    }

private:
    void EditorRegister(engine::Ref<BasicResourceObjectCollector> collector) { RegisterCollector(collector.get()); }
    void EditorUnregister(engine::Ref<BasicResourceObjectCollector> collector) { UnregisterCollector(collector.get()); }
    // Spots of a level that ended read as null and are passed over.
    std::vector<engine::Ref<BasicResourceObjectCollector>> _activeCollectorsList;
};
