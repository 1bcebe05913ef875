/*
 * Tests the level map first on a small scene generated as JSON and then on the game's own content.
 * In the small scene a test sets the level manager's state, builds the map and reads which marks,
 * views and panels are active, calling the click handlers directly. In the real game it finds
 * buttons by their path, presses them one after another and waits for level 2 to load.
 */
#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "shell/LevelManager.h"
#include "shell/levelmap/UI_MapLevelButton.h"
#include "shell/levelmap/UI_MapPanel.h"
#include "tests/support/game/GameBoot.h"
#include "tests/support/game/SaveFixture.h"

namespace {

// A map with buttons for levels 1 to 4 (all implemented, none opened but 1),
// each with its five marks as children, and the four level panels.
std::string MapScene() {
    std::string buttons;
    for (int level = 1; level <= 4; ++level) {
        // A mark's id is the button's id plus the mark's name, for example "b2active", which keeps
        // ids unique across the buttons. The name itself stays plain so that Marks can report it.
        const std::string id = "b" + std::to_string(level);
        std::string marks;
        for (const char* mark : {"active", "upcoming", "enterable", "openable", "shape"})
            marks += std::string(marks.empty() ? "" : ", ") + R"({"id": ")" + id + mark + R"(", "name": ")" + mark + R"("})";
        buttons += std::string(buttons.empty() ? "" : ", ") + R"({"id": ")" + id + R"(", "components": [{"type": "UI_MapLevelButton", "fields": {
            "t_isOpened": )" + (level == 1 ? "true" : "false") + R"(, "t_isImplemented": true, "_level": )" + std::to_string(level) + R"(,
            "_activeLevelIndicator": {"ref": ")" + id + R"(active"}, "_upcomingLevelIndicator": {"ref": ")" + id + R"(upcoming"},
            "_enterableLevelIndicator": {"ref": ")" + id + R"(enterable"}, "_openableLevelIndicator": {"ref": ")" + id + R"(openable"},
            "_stateShapeObject": {"ref": ")" + id + R"(shape"}}}], "children": [)" + marks + "]}";
    }
    // The object "view" is both the holder of the buttons and the part that is hidden on a click.
    // Only the active and enterable panels are set; the upcoming and openable fields are left out,
    // and the click test relies on that. The holder and its panels start inactive, so one that
    // shows was opened by a click.
    return R"([{"id": "map", "components": [{"type": "UI_MapPanel", "fields": {"_mapLevelButtonHolder": {"ref": "view"},
        "_mapView": {"ref": "view"}, "_panelHolder": {"ref": "holder"},
        "_activeLevelPanel": {"ref": "active/UI_MapLevelPanel"}, "_enterableLevelPanel": {"ref": "enter/UI_EnterableMapLevelPanel"}}}],
      "children": [
        {"id": "view", "name": "view", "children": [)" + buttons + R"(]},
        {"id": "holder", "name": "holder", "active": false, "children": [
          {"id": "active", "name": "active", "active": false, "components": [{"type": "UI_MapLevelPanel", "fields": {"_panel": {"ref": "active"},
            "_levelText": {"ref": "activeTitle/Text"}, "_levelTextFormat": "You are on level {0}"}}],
            "children": [{"id": "activeTitle", "name": "activeTitle", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
          {"id": "enter", "name": "enter", "active": false, "components": [{"type": "UI_EnterableMapLevelPanel", "fields": {"_panel": {"ref": "enter"}}}]}]}]}])";
}

struct LevelMapTest : save_testing::SaveFixture {
    LevelMapTest() {
        // The types must be registered before the build below, which finds LevelManager by its
        // name in the JSON.
        RegisterGameTypes();
        CreateSaveObjects();
        engine::BuildOptions options;
        options.file = "test";
        engine::BuildObjects(engine::Json::parse(R"([{"name": "Levels", "components": [{"type": "LevelManager"}]}])"),
                             options);
    }
    std::vector<engine::GameObject*> BuildMap() {
        engine::BuildOptions options;
        options.file = "map";
        return engine::BuildObjects(engine::Json::parse(MapScene()), options);
    }
    // The marks of a level's button that show, in field order.
    static std::string Marks(engine::GameObject& map, int level) {
        // Levels count from 1 and children from 0, so this relies on MapScene adding the buttons
        // in level order.
        engine::Transform& button = *map.transform().Find("view")->GetChild(level - 1);
        std::string shown;
        // Joins the names of the active marks with spaces, as in "enterable shape", and gives an
        // empty string when none shows.
        for (engine::Transform* mark : button.children())
            if (mark->gameObject().activeSelf()) shown += (shown.empty() ? "" : " ") + mark->gameObject().name();
        return shown;
    }
};

TEST_F(LevelMapTest, MarksFollowTheActiveLevelAndTheHighestUnlocked) {
    // The levels are set before the map is built, so the marks are checked as the map first shows
    // them. Level 3 is the highest unlocked, so level 4 shows nothing although it is implemented.
    // Levels 2 and 3 are unlocked but not opened, which gives both the openable mark.
    LevelManager::SetLastLevel(3);
    LevelManager::Instance()->SetActiveLevel(2);
    engine::GameObject& map = *BuildMap().front();
    EXPECT_EQ(Marks(map, 1), "enterable shape") << "opened, unlocked, not active";
    EXPECT_EQ(Marks(map, 2), "active openable shape");
    EXPECT_EQ(Marks(map, 3), "upcoming openable shape");
    EXPECT_EQ(Marks(map, 4), "");
}

TEST_F(LevelMapTest, AClickSwapsTheMapForItsLevelsPanelAndEmptySlotsAreSkipped) {
    LevelManager::Instance()->SetActiveLevel(1);
    auto roots = BuildMap();
    engine::GameObject& map = *roots.front();
    auto* first = map.transform().Find("view")->GetChild(0)->gameObject().GetComponent<UI_MapLevelButton>();
    // The handler is called directly because the buttons in this scene carry no Button component
    // to press.
    first->OnActiveLevelClick();
    EXPECT_FALSE(map.transform().Find("view")->gameObject().activeSelf());
    EXPECT_TRUE(map.transform().Find("holder")->gameObject().activeSelf());
    engine::Transform& active = *map.transform().Find("holder/active");
    EXPECT_TRUE(active.gameObject().activeSelf());
    EXPECT_EQ(active.Find("activeTitle")->gameObject().GetComponent<engine::Text>()->text(), "You are on level 1");

    // The upcoming and openable slots are empty: the click closes what was open and opens nothing.
    map.transform().Find("view")->GetChild(1)->gameObject().GetComponent<UI_MapLevelButton>()->OnUpcomingLevelClick();
    EXPECT_FALSE(active.gameObject().activeSelf());
    // Showing the map again must undo the swap, which means the view comes back and the whole
    // panel holder is hidden.
    map.GetComponent<UI_MapPanel>()->ToggleMapView(true);
    EXPECT_TRUE(map.transform().Find("view")->gameObject().activeSelf());
    EXPECT_FALSE(map.transform().Find("holder")->gameObject().activeSelf());
}

// The game's own content: the HUD's map button, level 2's button and its panel's play button.
class LevelMapPlayTest : public testing_support::GameBoot {
protected:
    // Builds each button's full path from the root down and compares its end, so "Level 2/Enter"
    // tells level 2's button from the other Enter buttons. The match is on characters, not whole
    // names, and the first hit wins. Inactive buttons are searched too, and the result is null
    // when none fits.
    static engine::Button* FindButton(const std::string& path) {
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true)) {
            std::string full = button->gameObject().name();
            for (engine::Transform* t = button->transform().parent(); t; t = t->parent())
                full = t->gameObject().name() + "/" + full;
            if (full.size() >= path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0)
                return button;
        }
        return nullptr;
    }
    // A button that is missing or hidden is reported as a failure and not pressed, since a player
    // could not reach it. ASSERT leaves only this helper, so the calling test goes on. The half
    // second afterwards gives what the press opened time to appear before the next one.
    void Press(const std::string& path) {
        engine::Button* button = FindButton(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << path;
        button->Press();
        _world->StepSeconds(0.5);
    }
};

TEST_F(LevelMapPlayTest, OpeningTheMapAndPlayingLevelTwoLoadsLevelTwo) {
    Boot();
    PlayUntil("S_Level_1");
    Press("Map Button");
    Press("Level 2/Enter");
    Press("Enterable Level Panel/Play");
    // The wait ends as soon as level 2 is in, and after 600 steps at the latest, so a load that
    // never happens fails the check below instead of hanging the run.
    for (int i = 0; i < 600 && !InLevel("S_Level_2"); ++i) _world->Step();
    ASSERT_TRUE(InLevel("S_Level_2"));
    EXPECT_EQ(LevelManager::GetActiveLevel(), 2);
}

}  // namespace
