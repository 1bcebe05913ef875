/*
 * Load reads the saved entry and hands it to the collector on the same object; from then on the
 * entry is rewritten at each upload of the save manager and once more when the spot completes.
 */
#include "player/payspots/ResourceCollectorSaveHandler.h"

#include "core/save/SaveManager.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"

IValueCollector* ResourceCollectorSaveHandler::Collector() {
    // Found on first use and kept, so loading and uploading may come in either order.
    if (!_collector) _collector = GetComponent<IValueCollector>();
    return _collector;
}

void ResourceCollectorSaveHandler::Start() {
    if (SaveManager::HasInstance()) _onUpload = SaveManager::AddOnUpload([this] { UploadData(); });
}

// Both callbacks capture this, so they must be gone before the handler is.
void ResourceCollectorSaveHandler::OnDestroy() {
    SaveManager::RemoveOnUpload(_onUpload);
    if (_collector) _collector->OnCollectCompleted().Unsubscribe(_completed);
}

void ResourceCollectorSaveHandler::Load() {
    IValueCollector* collector = Collector();
    if (!collector) {
        ZanthLogger::LogError("ResourceCollectorSaveHandler on " + gameObject().name() + " has no collector", this);
        return;
    }
    // Subscribed before Initialize, so a restored completion is heard here and its flag gets
    // saved.
    _completed = collector->OnCollectCompleted().Subscribe([this] { SaveEventInvoked(); });
    Download();
    collector->Initialize(_collectData.collectedAmount, _collectData.collectEventInvoked);
}

// A malformed entry is reported and read as far as it goes; it is only
// replaced at the next save, so nothing is lost before someone sees the error.
void ResourceCollectorSaveHandler::Download() {
    _collectData = {};
    engine::Json saved;
    // No entry is the normal state of a spot nobody has paid into, so it starts at 0 without an
    // error.
    if (!SaveManager::TryDownload(_databaseKey, saved) || saved.is_null()) return;
    const std::string where = "Pay spot save '" + _databaseKey + "' of " + gameObject().name();
    if (!saved.is_object()) {
        ZanthLogger::LogError(where + " is not an object; the spot starts empty", this);
        return;
    }
    if (auto amount = saved.find("collectedAmount"); amount != saved.end()) {
        if (amount->is_number_integer())
            _collectData.collectedAmount = amount->get<int>();
        else
            ZanthLogger::LogError(where + " has a \"collectedAmount\" that is not an integer; it reads as 0", this);
    }
    if (auto invoked = saved.find("collectEventInvoked"); invoked != saved.end()) {
        if (invoked->is_boolean())
            _collectData.collectEventInvoked = invoked->get<bool>();
        else
            ZanthLogger::LogError(where + " has a \"collectEventInvoked\" that is not true or false; it reads as false",
                                  this);
    }
}

void ResourceCollectorSaveHandler::UploadData() {
    // With 60 stored and 30 in flight, 90 is saved. Without a collector the amount last read or
    // saved is written back.
    if (IValueCollector* collector = Collector()) _collectData.collectedAmount = collector->CurrentValueIncludingPending();
    engine::Json data = engine::Json::object();
    data["collectedAmount"] = _collectData.collectedAmount;
    data["collectEventInvoked"] = _collectData.collectEventInvoked;
    SaveManager::Upload(_databaseKey, data);
}

void ResourceCollectorSaveHandler::SaveEventInvoked() {
    // Set before the upload so that the entry carries it; otherwise the next load would raise the
    // completion again.
    _collectData.collectEventInvoked = true;
    UploadData();
}
