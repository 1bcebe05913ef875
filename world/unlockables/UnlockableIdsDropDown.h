#pragma once
// One unlockable guid picked in the editor from a drop-down of the level's
// database; shared by dependency groups and the analytics progression list.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

class UnlockableIdsDropDown {
public:
    std::string Id;

    // The editor's drop-down source; nothing to offer at run time.
    static std::vector<std::string> IdsQuery() { return {}; }

    static void Reflect(engine::TypeBuilder<UnlockableIdsDropDown>& t) { t.Field("Id", &UnlockableIdsDropDown::Id); }
};
