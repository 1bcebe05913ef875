/*
 * Builds the rows by walking the configured groups, finding each group's parent and cloning the
 * row template once per upgrade agent. Each clone is then bound to its agent.
 */
#include "world/upgrademenu/UI_StatUpgradeMenu.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "shell/widgets/UI_Tabs.h"
#include "world/upgrademenu/UI_StatUpgradeItem.h"

// With tabs, the group's index picks the child at the same position, so page order must match
// group order.
engine::Transform* UI_StatUpgradeMenu::RowParent(size_t index) const {
    if (!_hasTabs) return _tabsParent.get();
    engine::Transform* child = _tabsParent ? _tabsParent->GetChild(index) : nullptr;
    UI_TabView* page = child ? child->gameObject().GetComponent<UI_TabView>() : nullptr;
    if (!page || !page->Content) {
        ZanthLogger::LogError("Upgrade menu has no tab page with a content for group " + std::to_string(index) +
                                  "; its rows are left out",
                              this);
        return nullptr;
    }
    return &page->Content->transform();
}

void UI_StatUpgradeMenu::Initialize() {
    if (_initialized) return;
    // Set before the checks, so a failed build is neither retried nor reported again by the second
    // entry point.
    _initialized = true;
    if (!_item) {
        ZanthLogger::LogError("Upgrade menu has no row template", this);
        return;
    }
    for (size_t i = 0; i < _upgradeSystems.size(); ++i) {
        // An empty slot still uses up its index, keeping later groups on their own pages.
        if (!_upgradeSystems[i]) continue;
        engine::Transform* parent = RowParent(i);
        if (!parent) continue;
        for (const auto& agent : _upgradeSystems[i]->GetUpgradeAgents()) {
            engine::GameObject& row = engine::Instantiate(*_item, parent);
            auto* item = row.GetComponent<UI_StatUpgradeItem>();
            if (!item) {
                ZanthLogger::LogError("Upgrade menu's row template has no UI_StatUpgradeItem", this);
                // Every row comes from the same template, so the others would fail alike.
                return;
            }
            item->Initialize(agent);
        }
    }
}
