#pragma once
// Shows a scene object (and switches others) by one guid's state: applied at
// load, and again when the guid unlocks during play. The callback lists tell
// an unlock found at load apart from one that happens while playing.
#include <functional>
#include <string>
#include <vector>

#include "core/save/ILoadable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class UnlockableObject : public engine::Behaviour, public ILoadable {
public:
    const std::string& UnlockableId() const { return _unlockableId; }

    int LoadOrder() const override { return UNLOCKBLE_OBJECT; }
    void Load() override;
    virtual void ApplyUnlockedState();
    virtual void HandleObjectActivation(bool unlockState);
    virtual void SetUnlockState(bool unlockState, bool loaded);

    // For designer-wired callbacks: unlocks this object's guid.
    void Unlock();

    void OnDestroy() override;

    engine::CallbackList<> OnUnlocked_Runtime;
    engine::CallbackList<> OnUnlocked_Loaded;

    static void Reflect(engine::TypeBuilder<UnlockableObject>& t) {
        t.Implements("ILoadable")
            .Field("_unlockableId", &UnlockableObject::_unlockableId)
            .Field("OnUnlocked_Runtime", &UnlockableObject::OnUnlocked_Runtime)
            .Field("OnUnlocked_Loaded", &UnlockableObject::OnUnlocked_Loaded)
            .Field("_activateSelf", &UnlockableObject::_activateSelf)
            .Field("_invertActivateActions", &UnlockableObject::_invertActivateActions)
            .Field("_objectsToActivate", &UnlockableObject::_objectsToActivate)
            .Field("_invertDeactivateActions", &UnlockableObject::_invertDeactivateActions)
            .Field("_objectsToDeactivate", &UnlockableObject::_objectsToDeactivate)
            .Method("Unlock", &UnlockableObject::Unlock);
    }

protected:
    // Subscribes `action` to a guid's unlock for this component's life; the
    // manager may outlive it, so the call checks the component still exists.
    template <class Self> void SubscribeWhileAlive(const std::string& guid, void (Self::*action)()) {
        engine::Ref<Self> self(static_cast<Self*>(this));
        AddSubscription(guid, [self, action] {
            if (Self* alive = self.get()) (alive->*action)();
        });
    }
    void UnsubscribeAll();

    std::string _unlockableId;

private:
    void AddSubscription(const std::string& guid, std::function<void()> action);

    bool _activateSelf = true;
    bool _invertActivateActions = true;
    std::vector<engine::Ref<engine::GameObject>> _objectsToActivate;
    bool _invertDeactivateActions = true;
    std::vector<engine::Ref<engine::GameObject>> _objectsToDeactivate;
    std::vector<std::pair<std::string, engine::EventHandle>> _subscriptions;
};
