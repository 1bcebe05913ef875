#pragma once
// One upgrade picked in the editor: a group and one of its upgrade ids
// (quests and tutorial steps that wait for a purchase).
#include <string>
#include <utility>
#include <vector>

#include "world/upgrades/StatUpgradeGroup.h"

namespace StatSystem {

class UpgradeIdsDropDown {
public:
    StatUpgradeGroup* Upgrade = nullptr;
    std::string UpgradeId;

    // The drop-down's entries as (label, value): an empty one, then every id
    // of the group; nothing at all without a group.
    std::vector<std::pair<std::string, std::string>> UpgradeIdsQuery() const {
        if (!Upgrade) return {};
        std::vector<std::pair<std::string, std::string>> entries{{"", ""}};
        for (const std::string& id : Upgrade->GetUpgradeIds()) entries.emplace_back(id, id);
        return entries;
    }

    static void Reflect(engine::TypeBuilder<UpgradeIdsDropDown>& t) {
        t.Field("Upgrade", &UpgradeIdsDropDown::Upgrade).Field("UpgradeId", &UpgradeIdsDropDown::UpgradeId);
    }
};

}  // namespace StatSystem
