#pragma once
// The upgrade menu: one row per upgrade of each configured group, either all
// under one parent or each group on its own tab page. Built once per scene,
// at the scene's load or at start, whichever comes first.
#include <vector>

#include "core/save/ILoadable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "world/upgrades/StatUpgradeGroup.h"

class UI_StatUpgradeMenu : public engine::Behaviour, public ILoadable {
public:
    int LoadOrder() const override { return 0; }
    void Load() override { Initialize(); }
    void Start() override { Initialize(); }
    void Initialize();

    static void Reflect(engine::TypeBuilder<UI_StatUpgradeMenu>& t) {
        t.Implements("ILoadable")
            .Field("_hasTabs", &UI_StatUpgradeMenu::_hasTabs)
            .Field("_tabsParent", &UI_StatUpgradeMenu::_tabsParent)
            .Field("_upgradeSystems", &UI_StatUpgradeMenu::_upgradeSystems)
            .Field("_item", &UI_StatUpgradeMenu::_item);
    }

private:
    // Where group `index`'s rows go; null (reported) when the tab page is missing.
    engine::Transform* RowParent(size_t index) const;

    bool _hasTabs = false;
    engine::Ref<engine::Transform> _tabsParent;
    std::vector<StatSystem::StatUpgradeGroup*> _upgradeSystems;
    const engine::Template* _item = nullptr;
    bool _initialized = false;
};
