#pragma once
// The display beside a build site: one line per required resource, each
// further back than the last, showing what is left to pay; it refreshes on
// every take and hides when the site is complete.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/buildsites/MultiResourceCollector.h"
#include "player/buildsites/MultiResourceCollectorSingleResourceUI.h"

class MultiResourceCollectorUI : public engine::Behaviour {
public:
    const std::vector<engine::Ref<MultiResourceCollectorSingleResourceUI>>& ResourceUis() const { return _resourceUis; }
    void Refresh();

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<MultiResourceCollectorUI>& t) {
        using U = MultiResourceCollectorUI;
        t.Field("_collectingScaledObject", &U::_collectingScaledObject)
            .Field("_resourceDisplayParent", &U::_resourceDisplayParent)
            .Field("_resourceUiTemplate", &U::_resourceUiTemplate)
            .Field("_resourceUiOffset", &U::_resourceUiOffset);
    }

private:
    void CreateLines();

    engine::Ref<engine::Transform> _collectingScaledObject;
    engine::Ref<engine::Transform> _resourceDisplayParent;
    const engine::Template* _resourceUiTemplate = nullptr;
    float _resourceUiOffset = 0;
    engine::Ref<MultiResourceCollector> _collector;
    std::vector<engine::Ref<MultiResourceCollectorSingleResourceUI>> _resourceUis;
    engine::EventHandle _progressed;
    engine::EventHandle _completed;
};
