/*
 * Builds the nodes once in Awake and afterwards answers queries, unlocks and subscriptions by
 * guid. Loading runs in three steps: the save is read into _saveData, a node is created for each
 * accepted database entry, and the dependencies are wired between the nodes. Each upload writes
 * the state of all nodes back. _liveObjectsInOrder owns the nodes, while _liveObjects and the
 * groups hold plain pointers to them, so nodes must not be removed while the graph is in use.
 */
#include "world/unlockables/UnlockableManager.h"

#include "core/save/SaveManager.h"
#include "core/services/ZanthLogger.h"

// Works without a manager too, for components destroyed after it. An empty handle skips the
// lookup, so no unknown guid is logged, and the handle ends up empty in every case.
void UnlockableManager::UnsubscribeToUnlockEvent(std::string_view id, engine::EventHandle& handle) {
    UnlockableManager* instance = Instance();
    if (instance && handle)
        if (UnlockableLiveObject* node = instance->GetLiveObject(id)) node->Unlocked.Unsubscribe(handle);
    handle = {};
}

// Pairs with the manager-wide subscription, which hears guids passed to UnlockObject but not the
// nodes that unlock by cascade.
void UnlockableManager::UnsubscribeToUnlockEvent(engine::EventHandle& handle) {
    if (UnlockableManager* instance = Instance()) instance->_objectUnlocked.Unsubscribe(handle);
    handle = {};
}

// The optional whereNamed text is appended to the error, so a bad reference can be traced to the
// entry that holds it.
UnlockableLiveObject* UnlockableManager::GetLiveObject(std::string_view id, std::string_view whereNamed) const {
    if (auto it = _liveObjects.find(std::string(id)); it != _liveObjects.end()) return it->second;
    std::string message = "Unlockable with guid:[" + std::string(id) + "] was not found!";
    if (!whereNamed.empty()) message += " " + std::string(whereNamed);
    ZanthLogger::LogError(message, this);
    return nullptr;
}

bool UnlockableManager::IsObjectUnlocked_Internal(std::string_view id) const {
    const UnlockableLiveObject* node = GetLiveObject(id);
    return node && node->IsUnlocked();
}

void UnlockableManager::UnlockObject_Internal(std::string_view id) {
    UnlockableLiveObject* node = GetLiveObject(id);
    if (!node) return;
    // Dependants and their listeners first (the graph subscribed before any
    // component), then this guid's components, then the global events.
    node->Unlock();
    // If unlocking A also opens B by cascade, these events are raised once, with the data of A.
    if (!_objectUnlocked.empty()) _objectUnlocked.Raise(node->EventArgs());
    if (!ObjectUnlocked.empty()) ObjectUnlocked.Raise();
    if (!ObjectUnlockedArgs.empty()) ObjectUnlockedArgs.Raise(node->EventArgs());
}

// Subscribing to a guid that is already unlocked gives a handle whose action will not run, because
// Unlocked is raised only at the change. Callers that need the current state must read it first,
// as UnlockableObject::Load does.
engine::EventHandle UnlockableManager::SubscribeToUnlockEvent_Internal(std::string_view id,
                                                                      std::function<void()> action) {
    UnlockableLiveObject* node = GetLiveObject(id);
    return node ? node->Unlocked.Subscribe(std::move(action)) : engine::EventHandle{};
}

void UnlockableManager::Awake() {
    Singleton::Awake();
    // A second manager stops here, before it could build its own graph and register an upload
    // under the same save key.
    if (Instance() != this) return;
    Load();
    // Registered after Load, so an upload cannot write a graph that has not been built yet.
    if (SaveManager::HasInstance()) _onUpload = SaveManager::AddOnUpload([this] { UploadData(); });
    else ZanthLogger::LogError("UnlockableManager found no SaveManager; unlocks of this level are not saved", this);
}

// The upload callback captures this manager, so it must not stay registered beyond the manager's
// life.
void UnlockableManager::OnDestroy() { SaveManager::RemoveOnUpload(_onUpload); }

std::string UnlockableManager::DatabaseName() const {
    return _unlockableDatabase ? "'" + _unlockableDatabase->assetPath() + "'" : "the unlockable database";
}

void UnlockableManager::Load() {
    _saveData.clear();
    engine::Json saved;
    if (SaveManager::TryDownload(_saveSystemKey, saved) && !saved.is_object()) {
        ZanthLogger::LogError(std::string("Saved unlockables under '") + _saveSystemKey +
                                  "' are not an object; every unlockable starts from its default",
                              this);
        saved = engine::Json::object();
    }
    if (saved.is_object()) {
        for (auto it = saved.begin(); it != saved.end(); ++it) {
            const engine::Json& value = it.value();
            // For a value that is not an object this iterator is only a placeholder, and the next
            // test rejects the value before using it. {"Unlocked": true} is accepted, while a bare
            // true or {"Unlocked": 1} is logged and skipped without affecting the other entries.
            auto unlocked = value.is_object() ? value.find("Unlocked") : value.end();
            if (!value.is_object() || unlocked == value.end() || !unlocked->is_boolean()) {
                ZanthLogger::LogError(std::string("Saved unlockable [") + it.key() + "] under '" + _saveSystemKey +
                                          "' has no boolean \"Unlocked\"; it starts from its default",
                                      this);
                continue;
            }
            _saveData[it.key()] = {unlocked->get<bool>()};
        }
    }
    if (!_unlockableDatabase) {
        ZanthLogger::LogError("UnlockableManager has no unlockable database; the level has no unlockables", this);
        return;
    }
    // Holds only the accepted entries, in step with _liveObjectsInOrder, so index i means the same
    // unlockable in both. All nodes are created before any wiring because an entry may depend on
    // one listed after it.
    std::vector<const UnlockableDatabase::UnlockableDataObject*> entries;
    CreateLiveObjects(entries);
    // Wiring may unlock nodes whose groups are satisfied already; no
    // component listens yet, so those unlocks are silent.
    for (size_t i = 0; i < entries.size(); ++i) _liveObjectsInOrder[i]->SetDependencies(BuildCollection(*entries[i]));
}

void UnlockableManager::CreateLiveObjects(std::vector<const UnlockableDatabase::UnlockableDataObject*>& entries) {
    for (const auto& entry : _unlockableDatabase->Unlockables()) {
        if (entry.Guid.empty()) {
            ZanthLogger::LogError("Unlockable '" + entry.Name + "' in " + DatabaseName() + " has no guid; it is skipped",
                                  this);
            continue;
        }
        // The later duplicate gets no node and is not added to entries, so its dependencies and
        // default are ignored as well.
        if (auto it = _liveObjects.find(entry.Guid); it != _liveObjects.end()) {
            ZanthLogger::LogError("Unlockable guid [" + entry.Guid + "] is listed twice in " + DatabaseName() +
                                      " ('" + it->second->Name + "' and '" + entry.Name +
                                      "'); the first entry is kept",
                                  this);
            continue;
        }
        // Keeps the value read from the save and inserts the default only for a guid the save does
        // not have.
        auto saved = _saveData.try_emplace(entry.Guid, UnlockableObjectSaveData{entry.UnlockedByDefault}).first;
        // Unlocked by default wins over a save that says otherwise.
        auto node = std::make_unique<UnlockableLiveObject>(entry.Guid, entry.Name, entry.EventGroupId,
                                                           saved->second.Unlocked || entry.UnlockedByDefault);
        // The pointer is stored before the node is moved into the owning vector; the move does not
        // change the node's address.
        _liveObjects.emplace(entry.Guid, node.get());
        _liveObjectsInOrder.push_back(std::move(node));
        entries.push_back(&entry);
    }
}

// Dependencies of [[A, B], [C]] become "A and B, or C". An entry without dependencies gets an
// empty collection, which stays false, so such a node opens only by its default, its save or a
// direct unlock.
std::unique_ptr<UnlockableGroupCollection> UnlockableManager::BuildCollection(
    const UnlockableDatabase::UnlockableDataObject& entry) const {
    std::vector<std::unique_ptr<UnlockableGroup>> groups;
    const std::string whereNamed =
        "It is a dependency of '" + entry.Name + "' in " + DatabaseName() + "; that group stays locked.";
    for (const auto& ids : entry.Dependencies) {
        std::vector<UnlockableLiveObject*> members;
        // Dropping an unknown guid silently would loosen the group: [A, unknown] would open with A
        // alone. The flag keeps the whole group locked, while the entry's other groups can still
        // open it.
        bool missing = false;
        for (const UnlockableIdsDropDown& id : ids.UnlockableIds) {
            if (UnlockableLiveObject* node = GetLiveObject(id.Id, whereNamed)) members.push_back(node);
            else missing = true;
        }
        groups.push_back(std::make_unique<UnlockableGroup>(std::move(members), missing));
    }
    return std::make_unique<UnlockableGroupCollection>(std::move(groups));
}

void UnlockableManager::UploadData() {
    engine::Json data = engine::Json::object();
    // Rebuilt from the nodes alone, so a saved guid that is no longer in the database disappears
    // from the save at this point.
    _saveData.clear();
    for (const auto& node : _liveObjectsInOrder) {
        _saveData[node->Guid] = {node->IsUnlocked()};
        data[node->Guid] = {{"Unlocked", node->IsUnlocked()}};
    }
    SaveManager::MarkDirty();
    SaveManager::Upload(_saveSystemKey, data);
}
