/*
 * Builds one line per resource of the site on the same object, then keeps the amounts current
 * through the site's events. The position of a line in _resourceUis is also its resource index,
 * and Refresh relies on that match.
 */
#include "player/buildsites/MultiResourceCollectorUI.h"

#include <glm/vec3.hpp>

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"

void MultiResourceCollectorUI::Start() {
    _collector = engine::Ref<MultiResourceCollector>(GetComponent<MultiResourceCollector>());
    MultiResourceCollector* collector = _collector.get();
    if (!collector) {
        ZanthLogger::LogError("MultiResourceCollectorUI on '" + gameObject().name() + "' found no build site on its object", this);
        return;
    }
    // Lines must exist before the first Refresh, which shows amounts already paid without waiting
    // for a progress event.
    CreateLines();
    Refresh();
    _progressed = collector->CollectProgressed.Subscribe([this] { Refresh(); });
    _completed = collector->CollectCompleted.Subscribe([this] {
        // Hides the shared parent, and so all lines under it at once.
        if (engine::Transform* display = _resourceDisplayParent.get()) display->gameObject().SetActive(false);
    });
}

void MultiResourceCollectorUI::OnDestroy() {
    if (MultiResourceCollector* collector = _collector.get()) {
        collector->CollectProgressed.Unsubscribe(_progressed);
        collector->CollectCompleted.Unsubscribe(_completed);
    }
}

void MultiResourceCollectorUI::CreateLines() {
    engine::Transform* parent = _resourceDisplayParent.get();
    MultiResourceCollector* collector = _collector.get();
    if (!parent || !_resourceUiTemplate || !collector) return;
    for (int i = 0; i < collector->ResourcesCount(); ++i) {
        engine::GameObject& line = engine::Instantiate(*_resourceUiTemplate, parent);
        // Later lines stand further back in the scene, whatever the parent's turn.
        line.transform().SetPosition(parent->position() + glm::vec3(0, 0, -_resourceUiOffset * static_cast<float>(i)));
        auto* ui = line.GetComponent<MultiResourceCollectorSingleResourceUI>();
        if (!ui) {
            ZanthLogger::LogError("The build site line template '" + _resourceUiTemplate->path() +
                                      "' has no MultiResourceCollectorSingleResourceUI on its root",
                                  this);
            // Every line comes from the same template, so the next would fail too. Stopping here
            // also keeps list positions equal to resource indices.
            return;
        }
        // A null resource keeps the template's icon, but its line is still added so that later
        // indices do not shift.
        if (const Resource* resource = collector->Resources()[static_cast<size_t>(i)]) ui->SetResource(*resource);
        _resourceUis.emplace_back(ui);
    }
}

void MultiResourceCollectorUI::Refresh() {
    MultiResourceCollector* collector = _collector.get();
    if (!collector) return;
    for (size_t i = 0; i < _resourceUis.size(); ++i)
        if (MultiResourceCollectorSingleResourceUI* ui = _resourceUis[i].get())
            ui->SetRemainingAmount(collector->GetIndexRemainingAmount(static_cast<int>(i)));
}
