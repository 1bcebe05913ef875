#pragma once
// The level's unlock graph: built from the level's database and save when the
// manager is created (before the scene's loadables load), saved at every save
// cycle under "unlockableData", and the place every unlock goes through.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/services/ExecutionOrder.h"
#include "core/services/Singleton.h"
#include "engine/core/Event.h"
#include "world/unlockables/UnlockGraph.h"
#include "world/unlockables/UnlockableDatabase.h"

class UnlockableManager : public Singleton<UnlockableManager> {
public:
    using UnlockableLiveObject = ::UnlockableLiveObject;
    using UnlockableGroup = ::UnlockableGroup;
    using UnlockableGroupCollection = ::UnlockableGroupCollection;
    struct UnlockableObjectSaveData {
        bool Unlocked = false;
    };

    static constexpr const char* _saveSystemKey = "unlockableData";

    // Raised by every UnlockObject call, also for a guid unlocked already;
    // never by the cascade.
    inline static engine::Event<> ObjectUnlocked;
    inline static engine::Event<const ObjectUnlockEventArgs&> ObjectUnlockedArgs;

    // An unknown guid is logged: it reads as locked, and unlocking or
    // subscribing to it does nothing (the handle comes back empty).
    static bool IsObjectUnlocked(std::string_view id) { return Live().IsObjectUnlocked_Internal(id); }
    static void UnlockObject(std::string_view id) { Live().UnlockObject_Internal(id); }
    static engine::EventHandle SubscribeToUnlockEvent(std::string_view id, std::function<void()> action) {
        return Live().SubscribeToUnlockEvent_Internal(id, std::move(action));
    }
    static void UnsubscribeToUnlockEvent(std::string_view id, engine::EventHandle& handle);
    static engine::EventHandle SubscribeToUnlockEvent(std::function<void(const ObjectUnlockEventArgs&)> action) {
        return Live()._objectUnlocked.Subscribe(std::move(action));
    }
    static void UnsubscribeToUnlockEvent(engine::EventHandle& handle);

    // The node of a guid, or null with the error log.
    UnlockableLiveObject* GetLiveObject(std::string_view id, std::string_view whereNamed = {}) const;
    // In database order.
    const std::vector<std::unique_ptr<UnlockableLiveObject>>& LiveObjects() const { return _liveObjectsInOrder; }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UnlockableManager>& t) {
        t.Base<Singleton<UnlockableManager>>("Singleton<UnlockableManager>")
            .Order(ExecutionOrder::UnlockableDatabase)
            .Field("_unlockableDatabase", &UnlockableManager::_unlockableDatabase)
            .Method("UnlockObject", &UnlockableManager::UnlockObjectMethod);
    }

private:
    bool IsObjectUnlocked_Internal(std::string_view id) const;
    void UnlockObject_Internal(std::string_view id);
    engine::EventHandle SubscribeToUnlockEvent_Internal(std::string_view id, std::function<void()> action);
    // For designer-wired callbacks and the debug tools.
    void UnlockObjectMethod(std::string id) { UnlockObject_Internal(id); }

    void Load();
    void CreateLiveObjects(std::vector<const UnlockableDatabase::UnlockableDataObject*>& entries);
    std::unique_ptr<UnlockableGroupCollection> BuildCollection(const UnlockableDatabase::UnlockableDataObject& entry) const;
    void UploadData();
    std::string DatabaseName() const;

    UnlockableDatabase* _unlockableDatabase = nullptr;
    std::vector<std::unique_ptr<UnlockableLiveObject>> _liveObjectsInOrder;
    std::unordered_map<std::string, UnlockableLiveObject*> _liveObjects;
    std::unordered_map<std::string, UnlockableObjectSaveData> _saveData;
    engine::Event<const ObjectUnlockEventArgs&> _objectUnlocked;
    engine::EventHandle _onUpload;
};
