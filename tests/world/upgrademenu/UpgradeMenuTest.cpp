/*
 * Tests the upgrade menu in three layers: a single row, the menu that fills itself with rows, and
 * the panel's opening and closing slide. The fixtures build on one another. Menu writes a row
 * template and binds rows to agents, MenuLayout adds a second upgrade group and builds objects
 * from JSON, and Slide adds an inactive panel to animate. Rows are driven through coins, Upgrade
 * and UpgradeFree, and judged by their texts, colours and events. Saved levels have to be uploaded
 * before the group's Download, and the group downloaded before a row is bound.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/GameTypes.h"
#include "shell/panels/ToastMessageManager.h"
#include "tests/world/upgrades/UpgradeFixture.h"
#include "world/upgrademenu/UI_StatUpgradeItem.h"
#include "world/upgrademenu/UI_StatUpgradeMenu.h"
#include "world/upgrademenu/UI_UpgradeMenuOpenCloseAnimation.h"

using namespace upgrade_testing;
using testing::ElementsAre;

namespace {

// A row as the menu's template lays it out: texts, a coin icon, the buy
// button with its label and the ad button.
engine::Json RowTemplate() {
    // Each text object's id doubles as its name: the id serves the template's references, such as
    // "label/Text", and the name serves the lookups in TextOf and ObjectOf.
    auto text = [](const char* id, const char* color = "#FFFFFFFF") {
        return engine::Json{{"id", id}, {"name", id},
                            {"components", {{{"type", "RectTransform"}},
                                            {{"type", "Text"}, {"fields", {{"_text", ""}, {"_color", color}}}}}}};
    };
    // The label sits on a child of the button and no field of the row refers to it, so the row has
    // to find it beneath the button to recolour it.
    engine::Json buyButton = {{"id", "buy"}, {"name", "buy"},
                              {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}},
                              {"children", {text("buyLabel")}}};
    engine::Json adButton = {{"id", "ad"}, {"name", "ad"},
                             {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}},
                                             {{"type", "UI_RewardedAdButton"}, {"fields", {{"_button", {{"ref", "ad/Button"}}}}}}}}};
    engine::Json icon = {{"id", "coin"}, {"name", "coin"},
                         {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"fields", {{"_color", "#FFFF00FF"}}}}}}};
    // The cost text's own green is the colour for an affordable price; _priceTextColorDisabled
    // replaces it while coins are short. The two differ so that a test can tell which one is
    // applied.
    return {{"id", "row"}, {"name", "row"},
            {"components", {{{"type", "RectTransform"}},
                            {{"type", "UI_StatUpgradeItem"},
                             {"fields", {{"_upgradeLabelText", {{"ref", "label/Text"}}},
                                         {"_upgradeInfoText", {{"ref", "info/Text"}}},
                                         {"_levelCountText", {{"ref", "level/Text"}}},
                                         {"_resourceIconImage", {{"ref", "coin/Image"}}},
                                         {"_resourceCostText", {{"ref", "cost/Text"}}},
                                         {"_upgradeButton", {{"ref", "buy/Button"}}},
                                         {"_rvButton", {{"ref", "ad/UI_RewardedAdButton"}}},
                                         {"_priceTextColorDisabled", "#808080C0"}}}}}},
            {"children", {text("label"), text("info"), text("level"), text("cost", "#00FF00FF"), icon, buyButton, adButton}}};
}

// Base for the row tests: registers the game's types, provides the row template and records
// toasts. Later fixtures rely on its constructor having run before they load assets or build
// objects.
struct Menu : UpgradeFixture {
    Menu() {
        RegisterGameTypes();
        Write("templates/row.json", RowTemplate());
        toastHandle = ToastMessageManager::MessageReceived.Subscribe(
            [this](const std::string& message, glm::vec2) { toasts.push_back(message); });
    }
    // Both events are static and outlive the fixture. The toast listener captures this, and tests
    // hook local counters to MoneyOfferRequested, so a listener left behind would write to dead
    // objects in the next test.
    ~Menu() override {
        ToastMessageManager::MessageReceived.Unsubscribe(toastHandle);
        UI_StatUpgradeItem::MoneyOfferRequested.Clear();
    }

    // A row built from the template and bound to `id`'s agent; `before` runs first (listeners).
    UI_StatUpgradeItem& Row(const std::string& id, const std::function<void(UI_StatUpgradeItem&)>& before = {}) {
        auto& row = *engine::Instantiate(_assets->LoadTemplate("templates/row.json")).GetComponent<UI_StatUpgradeItem>();
        // Initialize can already raise events, as MaxLevelReached does for a row at its maximum,
        // so listeners attached to the returned row would miss them.
        if (before) before(row);
        row.Initialize(Agent(id));
        return row;
    }
    // Searches direct children by name, then takes the Text on that child or below it. This is why
    // "buy" gives the button's label, which lies one level deeper. An unknown name throws with
    // that name as the message.
    static engine::Text& TextOf(UI_StatUpgradeItem& row, const char* child) {
        for (engine::Transform* t : row.transform().children())
            if (t->gameObject().name() == child) return *t->gameObject().GetComponentInChildren<engine::Text>(true);
        throw std::runtime_error(child);
    }
    // Returns the child itself, hidden or not, so that its active flag can be checked.
    static engine::GameObject& ObjectOf(UI_StatUpgradeItem& row, const char* child) {
        for (engine::Transform* t : row.transform().children())
            if (t->gameObject().name() == child) return t->gameObject();
        throw std::runtime_error(child);
    }

    std::vector<std::string> toasts;
    engine::EventHandle toastHandle;
};

TEST_F(Menu, ARowAtItsMaximumShowsMaxAndOffersNoAd) {
    // Index 3 is the last of speed's four levels, so the row starts at its maximum.
    SaveManager::Upload("playerUpgrades", engine::Json{{"speed", 3}}, 1);
    group->Download();
    int maxReached = 0, pricesPassed = 0;
    auto& row = Row("speed", [&](UI_StatUpgradeItem& r) {
        r.MaxLevelReached.Subscribe([&] { ++maxReached; });
        r.PricePassed.Subscribe([&](auto) { ++pricesPassed; });
    });
    EXPECT_EQ(TextOf(row, "cost").text(), "MAX");
    EXPECT_EQ(TextOf(row, "info").text(), "MAX");
    EXPECT_EQ(TextOf(row, "level").text(), "MAX");
    EXPECT_EQ(TextOf(row, "label").text(), "Speed");
    EXPECT_FALSE(ObjectOf(row, "coin").activeSelf());
    EXPECT_EQ(maxReached, 1);
    // With no next level there is no price to pass, so this event stays silent while
    // MaxLevelReached fires once.
    EXPECT_EQ(pricesPassed, 0);
    EXPECT_FALSE(row.RvButton()->Enabled());
    row.Upgrade();
    EXPECT_THAT(toasts, ElementsAre("MAX"));
}

TEST_F(Menu, AFreeLevelShowsFreeAndHidesTheAdButton) {
    group->Download();
    auto& row = Row("capacity");
    EXPECT_EQ(TextOf(row, "cost").text(), "FREE");
    EXPECT_EQ(TextOf(row, "info").text(), "10 > 12");
    EXPECT_EQ(TextOf(row, "level").text(), "Level 1/3");
    // The ad's object is hidden, yet its component still counts as enabled and carries the row's
    // id. Visibility and Enabled are separate states.
    EXPECT_FALSE(ObjectOf(row, "ad").activeSelf());
    EXPECT_TRUE(row.RvButton()->Enabled());
    EXPECT_EQ(row.RvButton()->CallerId(), "capacity");
    row.Upgrade();
    // The free step is used up and the next one costs 30, so the ad has something to offer and its
    // button appears.
    EXPECT_EQ(TextOf(row, "cost").text(), "30");
    EXPECT_EQ(TextOf(row, "level").text(), "Level 2/3");
    EXPECT_TRUE(ObjectOf(row, "ad").activeSelf());
}

TEST_F(Menu, CoinsRisingPastThePriceRecolourTheRowWithoutARedraw) {
    group->Download();
    auto& row = Row("speed");
    EXPECT_EQ(TextOf(row, "cost").text(), "10");
    EXPECT_EQ(TextOf(row, "buy").color(), engine::Color(1, 0, 0, 1));
    // The disabled colour #808080C0 as fractions: 0x80 is 128 and 128/255 = 0.5019608; 0xC0 is 192
    // and 192/255 = 0.7529412.
    EXPECT_EQ(TextOf(row, "cost").color(), engine::Color(0.5019608f, 0.5019608f, 0.5019608f, 0.7529412f));
    EXPECT_FLOAT_EQ(ObjectOf(row, "coin").GetComponent<engine::Image>()->color().a, 0.5f);
    std::vector<bool> interactable;
    row.InteractabilityChanged.Subscribe([&](bool can) { interactable.push_back(can); });
    // Acts as a marker: a full redraw would write "Speed" over it, so its survival shows that the
    // coins changed colours alone.
    TextOf(row, "label").SetText("untouched");

    // Exactly the price is enough: 10 coins for a cost of 10.
    coins->SetAmount(10);
    EXPECT_EQ(TextOf(row, "buy").color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(TextOf(row, "cost").color(), engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(ObjectOf(row, "coin").GetComponent<engine::Image>()->color().a, 1.0f);
    EXPECT_EQ(TextOf(row, "label").text(), "untouched");
    // 11 coins change the amount but not the answer, so the event must not fire a second time.
    coins->SetAmount(11);
    EXPECT_THAT(interactable, ElementsAre(true));
}

TEST_F(Menu, BuyingShortOfCoinsToastsAndAsksForMoneyButBuysNothing) {
    group->Download();
    coins->SetAmount(9);
    int moneyRequests = 0;
    // Hooked to a static event with a local counter; the fixture's destructor clears it.
    UI_StatUpgradeItem::MoneyOfferRequested.Subscribe([&] { ++moneyRequests; });
    auto& row = Row("speed");
    row.Upgrade();
    EXPECT_THAT(toasts, ElementsAre("Not Enough Coins"));
    EXPECT_EQ(moneyRequests, 1);
    EXPECT_EQ(coins->Amount(), 9);
    EXPECT_EQ(TextOf(row, "level").text(), "Level 1/4");

    // The same call now goes through: 10 coins less 10 leave 0, and the next level costs 20.
    coins->SetAmount(10);
    row.Upgrade();
    EXPECT_EQ(coins->Amount(), 0);
    EXPECT_EQ(TextOf(row, "level").text(), "Level 2/4");
    EXPECT_EQ(TextOf(row, "info").text(), "4.5 > 5");
    EXPECT_EQ(TextOf(row, "cost").text(), "20");
    EXPECT_EQ(moneyRequests, 1);
    // The wallet is empty here, so only the free path can raise the row to level 3.
    row.UpgradeFree();
    EXPECT_EQ(TextOf(row, "level").text(), "Level 3/4");
    // Joins the group's save key and the upgrade's id with an underscore.
    EXPECT_EQ(row.OfferDetails(), "playerUpgrades_speed");
}

TEST_F(Menu, ATwoValuedUpgradeShowsItsLevels) {
    group->Download();
    auto& row = Row("worker");
    // Worker holds two values per level, so the row names the levels instead of printing values.
    // The match is exact, spaces and colour tag included.
    EXPECT_EQ(TextOf(row, "info").text(), "From Lvl 1 to Lvl  <color=#13F056>2</color>");
}

// Adds a chopping group beside the player group, so that the order and grouping of rows can be
// checked across two groups.
struct MenuLayout : Menu {
    StatUpgradeGroup* second = nullptr;
    MenuLayout() {
        engine::Json upgrades = engine::Json::array();
        for (const char* id : {"damage", "chopSpeed"})
            upgrades.push_back({{"type", "IntStatUpgradeData"}, {"_id", id}, {"_label", id},
                                {"_upgrades", {Level("1", 1, 0), Level("2", 2, 5)}}});
        // The asset has to be written before Load reads it. Its own save key keeps its levels
        // apart from those of the player group.
        Write("assets/chopping.json", {{"type", "StatUpgradeGroup"},
                                       {"fields", {{"_databaseId", 1}, {"_saveSystemKey", "chopping"}, {"_upgrades", upgrades}}}});
        second = &_assets->Load<StatUpgradeGroup>("assets/chopping.json");
        group->Download();
        second->Download();
    }
    // Returns labels in child order, which makes it a check on row order as well. Children without
    // a row component are skipped, and rows deeper than one level are not seen.
    std::vector<std::string> Labels(engine::Transform& parent) {
        std::vector<std::string> labels;
        for (engine::Transform* child : parent.children())
            if (auto* row = child->gameObject().GetComponent<UI_StatUpgradeItem>())
                labels.push_back(TextOf(*row, "label").text());
        return labels;
    }
    // Returns the first root object of the JSON array, which must hold at least one. Anything
    // nested is reached through it.
    engine::GameObject& Build(const std::string& json) {
        engine::BuildOptions options;
        options.file = "menu";
        options.byExecutionOrder = true;
        return *engine::BuildObjects(engine::Json::parse(json), options).front();
    }
};

TEST_F(MenuLayout, WithoutTabsAllRowsGoUnderOneParentInGroupThenUpgradeOrder) {
    // _tabsParent points at the menu itself, so the rows become its direct children. Chopping is
    // listed first and its rows therefore come first.
    auto& menu = Build(R"([{"id": "menu", "name": "menu", "components": [{"type": "RectTransform"},
        {"type": "UI_StatUpgradeMenu", "fields": {"_hasTabs": false, "_tabsParent": {"ref": "menu"},
         "_upgradeSystems": [{"asset": "assets/chopping.json"}, {"asset": "assets/player.json"}],
         "_item": {"template": "templates/row.json"}}}]}])");
    tw.Step();
    // The tabs test below gets its rows from the step alone, so rows may already exist when Load
    // runs. The exact list of five fails if they were added twice.
    menu.GetComponent<UI_StatUpgradeMenu>()->Load();
    EXPECT_THAT(Labels(menu.transform()), ElementsAre("damage", "chopSpeed", "Speed", "Capacity", "Worker"));
}

TEST_F(MenuLayout, WithTabsEachGroupFillsItsOwnPage) {
    // Groups and pages are paired by position: the first group listed, player, goes to page1 and
    // chopping goes to page2.
    auto& menu = Build(R"([{"id": "menu", "name": "menu", "components": [{"type": "RectTransform"},
        {"type": "UI_StatUpgradeMenu", "fields": {"_hasTabs": true, "_tabsParent": {"ref": "pages"},
         "_upgradeSystems": [{"asset": "assets/player.json"}, {"asset": "assets/chopping.json"}],
         "_item": {"template": "templates/row.json"}}}], "children": [
        {"id": "pages", "name": "pages", "components": [{"type": "RectTransform"}], "children": [
          {"id": "page1", "name": "page1", "components": [{"type": "RectTransform"}, {"type": "UI_TabView", "fields": {"Content": {"ref": "content1/RectTransform"}}}],
           "children": [{"id": "content1", "name": "content", "components": [{"type": "RectTransform"}]}]},
          {"id": "page2", "name": "page2", "components": [{"type": "RectTransform"}, {"type": "UI_TabView", "fields": {"Content": {"ref": "content2/RectTransform"}}}],
           "children": [{"id": "content2", "name": "content", "components": [{"type": "RectTransform"}]}]}]}]}])");
    tw.Step();
    engine::Transform& pages = *menu.transform().GetChild(0);
    // The path runs from pages to the tab page to its content object, where that tab's rows must
    // sit.
    EXPECT_THAT(Labels(*pages.GetChild(0)->GetChild(0)), ElementsAre("Speed", "Capacity", "Worker"));
    EXPECT_THAT(Labels(*pages.GetChild(1)->GetChild(0)), ElementsAre("damage", "chopSpeed"));
}

// The panel starts inactive, as a closed menu does, and slides between (0, -1000) and (0, 0) in
// half a second each way. Steps of 0.6 seconds therefore outlast one slide.
struct Slide : MenuLayout {
    engine::GameObject* panel = nullptr;
    UI_UpgradeMenuOpenCloseAnimation* slide = nullptr;
    engine::RectTransform* rect = nullptr;
    Slide() {
        panel = &Build(R"([{"id": "panel", "name": "panel", "active": false, "components": [{"type": "RectTransform"},
            {"type": "UI_UpgradeMenuOpenCloseAnimation", "fields": {"_animatedRectTransform": {"ref": "panel/RectTransform"},
             "_startPosition": [0, -1000], "_endPosition": [0, 0], "_appearEase": 1, "_appearDuration": 0.5,
             "_disappearEase": 1, "_disappearDuration": 0.5}}]}])");
        slide = panel->GetComponent<UI_UpgradeMenuOpenCloseAnimation>();
        rect = panel->GetComponent<engine::RectTransform>();
    }
};

TEST_F(Slide, ShowSlidesInAndHideSlidesOutThenDeactivatesOnce) {
    slide->Show();
    EXPECT_TRUE(panel->activeSelf());
    // Show puts the panel at its start position at once, before time has moved.
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, -1000));
    tw.StepSeconds(0.6);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 0));
    slide->Hide();
    slide->Hide();
    EXPECT_TRUE(slide->IsClosing());
    tw.StepSeconds(0.3);
    // A repeated Hide must not restart the slide. The two steps of 0.3 add up to 0.6, past the
    // duration of 0.5; a slide restarted here would be only 0.3 along at the next check, with the
    // panel still active.
    slide->Hide();
    tw.StepSeconds(0.3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(slide->IsClosing());
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, -1000));
    // Hiding a closed panel must not mark it as closing, since no slide would run to clear the
    // mark.
    slide->Hide();
    EXPECT_FALSE(slide->IsClosing());
}

// Reopened halfway through closing, the panel must stay open: the closing
// slide's completion would otherwise deactivate it under the player's finger.
TEST_F(Slide, ShowDuringTheClosingSlideKeepsThePanelOpen) {
    slide->Show();
    tw.StepSeconds(0.6);
    slide->Hide();
    tw.StepSeconds(0.25);
    slide->Show();
    EXPECT_FALSE(slide->IsClosing());
    // Longer than the 0.25 seconds left of the closing slide and a full opening of 0.5, so a
    // completion still pending from either would have run by now.
    tw.StepSeconds(1.0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 0));
    // The interrupted close must leave no state behind that blocks a later one.
    slide->Hide();
    tw.StepSeconds(0.6);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
