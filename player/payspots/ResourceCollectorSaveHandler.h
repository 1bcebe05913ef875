#pragma once
// Keeps a pay spot's progress in the level's save: what is paid (value in
// flight counts, the wallet has paid it already) and whether its completion
// has run. Restored before the spot's unlocker looks at it.
#include <string>

#include "core/save/ILoadable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "player/payspots/IValueCollector.h"

class ResourceCollectorSaveHandler : public engine::Behaviour, public ILoadable {
public:
    struct ResourceCollectData {
        int collectedAmount = 0;
        bool collectEventInvoked = false;
    };

    int LoadOrder() const override { return COLLECTOR_SAVE_HANDLER; }
    void Load() override;
    void Start() override;
    void OnDestroy() override;

    const ResourceCollectData& CollectData() const { return _collectData; }

    static void Reflect(engine::TypeBuilder<ResourceCollectorSaveHandler>& t) {
        t.Implements("ILoadable").Field("_databaseKey", &ResourceCollectorSaveHandler::_databaseKey);
    }

protected:
    virtual void SaveEventInvoked();
    virtual void UploadData();

private:
    IValueCollector* Collector();
    void Download();

    std::string _databaseKey;
    IValueCollector* _collector = nullptr;
    ResourceCollectData _collectData;
    engine::EventHandle _onUpload, _completed;
};
