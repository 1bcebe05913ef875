#pragma once
// A barrier, sign or fence between two stages: shown by its own guid and
// removed for good by a second one. Once removed it never shows again, even
// when its own guid unlocks later.
#include <string>

#include "world/unlockables/UnlockableObject.h"

class UnlockableLockObject : public UnlockableObject {
public:
    void Load() override;
    void ApplyUnlockedState() override;
    void RemoveLock();
    bool IsRemoved() const { return _removed; }

    static void Reflect(engine::TypeBuilder<UnlockableLockObject>& t) {
        t.Base<UnlockableObject>().Field("_lockedUnlockableId", &UnlockableLockObject::_lockedUnlockableId);
    }

private:
    std::string _lockedUnlockableId;
    bool _removed = false;
};
