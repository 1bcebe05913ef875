/*
 * Checks a queue that shows one panel at a time. RequestOpen puts a panel in line, the first in
 * line opens at once, and the close event of the open panel makes the manager drop it and open the
 * next. Panels also leave by being destroyed, alone or with their level, and the manager may go
 * before its panels. The log of PanelOpened and PanelClosed is compared as well as the current
 * panel, because it also reveals a panel that opened and closed in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "shell/panels/UIManager.h"
#include "tests/shell/panels/PanelsFixture.h"

using namespace panels_test;

namespace {

// A manager and queued panels A, B and C (each with its own event and a
// hidden panel object), under one parent that plays the level.
struct UIManagerTest : PanelsWorld {
    UIManagerTest() {
        // A root of its own, so that destroying the level leaves the manager alive.
        Build(R"([{"id": "ui", "name": "UI", "components": [{"type": "UIManager"}]}])");
        // Each queued component sits on an active object and its panel is an inactive child, so
        // the component can ask for a turn while the panel is hidden.
        level = &Build(R"([{"id": "level", "name": "Level", "children": [
            {"id": "A", "name": "A", "components": [{"type": "UI_QueuedPanel", "fields": {"_panel": {"ref": "pa"}, "_openCloseEvent": {"asset": "assets/a.json"}}}],
             "children": [{"id": "pa", "name": "Panel A", "active": false}]},
            {"id": "B", "name": "B", "components": [{"type": "UI_QueuedPanel", "fields": {"_panel": {"ref": "pb"}, "_openCloseEvent": {"asset": "assets/b.json"}}}],
             "children": [{"id": "pb", "name": "Panel B", "active": false}]},
            {"id": "C", "name": "C", "components": [{"type": "UI_QueuedPanel", "fields": {"_panel": {"ref": "pc"}, "_openCloseEvent": {"asset": "assets/c.json"}}}],
             "children": [{"id": "pc", "name": "Panel C", "active": false}]}]}])");
        manager = UIManager::Instance();
        for (UIPanel* p : engine::FindObjectsOfType<UIPanel>(true)) panels[p->gameObject().name()] = p;
        manager->PanelOpened.Subscribe([this](UIPanel* p) { log.push_back("open " + p->gameObject().name()); });
        // The handler reads the object's name, so a close caused by destruction has to be
        // announced while that object still exists.
        manager->PanelClosed.Subscribe([this](UIPanel* p) { log.push_back("close " + p->gameObject().name()); });
    }
    UIPanel& P(const char* name) { return *panels.at(name); }
    bool Shown(const char* name) { return P(name).Panel()->activeSelf(); }
    // The queue never hides a panel; in the scenes its close event does.
    void Close(const char* name) {
        // Compares through std::string, since comparing two char pointers would compare addresses.
        // A name other than A or B raises event c, so this helper fits just the three panels of
        // the fixture.
        Event(name == std::string("A") ? "a" : name == std::string("B") ? "b" : "c").RaiseOnClose();
        P(name).Panel()->SetActive(false);
    }

    UIManager* manager = nullptr;
    engine::GameObject* level = nullptr;
    // Pointers taken once at construction. After a panel is destroyed its entry remains, good as
    // an address to compare but not to dereference.
    std::map<std::string, UIPanel*> panels;
    std::vector<std::string> log;
};

// The repeated requests must add no entries: after A and B have each closed once the queue is
// empty, where a second entry would open a panel again.
TEST_F(UIManagerTest, PanelsOpenOneAtATimeInTheOrderTheyAsked) {
    ASSERT_NE(manager, nullptr);
    P("A").RequestOpen();
    P("B").RequestOpen();
    P("A").RequestOpen();  // already open: ignored
    P("B").RequestOpen();  // already waiting: ignored
    EXPECT_EQ(manager->CurrentPanel(), &P("A"));
    EXPECT_TRUE(Shown("A"));
    EXPECT_FALSE(Shown("B"));
    // Asks by event rather than by panel, and a panel that merely waits does not count as open.
    EXPECT_TRUE(manager->IsPanelOpen(&Event("a")));
    EXPECT_FALSE(manager->IsPanelOpen(&Event("b")));

    Close("A");
    EXPECT_EQ(manager->CurrentPanel(), &P("B"));
    EXPECT_TRUE(Shown("B"));
    Close("B");
    EXPECT_EQ(manager->CurrentPanel(), nullptr);
    EXPECT_FALSE(manager->IsQueued(&P("B")));
    Event("a").RaiseOnClose();  // nothing queued: nothing happens
    EXPECT_EQ(log, (std::vector<std::string>{"open A", "close A", "open B", "close B"}));
}

// The queue goes from A, B, C to A, C when B's event closes, and to C when A's does. The log has
// no "close B", because B was never opened.
TEST_F(UIManagerTest, TheCloseOfAWaitingPanelRemovesOnlyThatPanel) {
    P("A").RequestOpen();
    P("B").RequestOpen();
    P("C").RequestOpen();
    Close("B");
    EXPECT_EQ(manager->CurrentPanel(), &P("A")) << "the open panel stays open";
    EXPECT_FALSE(manager->IsQueued(&P("B")));
    Close("A");
    EXPECT_EQ(manager->CurrentPanel(), &P("C")) << "B gave up its turn";
    EXPECT_FALSE(Shown("B"));
    EXPECT_EQ(log, (std::vector<std::string>{"open A", "close A", "open C"}));

    // The close event of a panel that never asked changes nothing.
    Close("B");
    EXPECT_EQ(manager->CurrentPanel(), &P("C"));
}

// Being destroyed counts as a close: "close A" is logged and B opens although no close event was
// raised.
TEST_F(UIManagerTest, APanelThatGoesOpensTheNextAndLeavesNoEntry) {
    P("A").RequestOpen();
    P("B").RequestOpen();
    engine::Destroy(&P("A").gameObject());
    tw.Step();
    EXPECT_EQ(manager->CurrentPanel(), &P("B"));
    EXPECT_TRUE(Shown("B"));
    EXPECT_EQ(log, (std::vector<std::string>{"open A", "close A", "open B"}));

    // A waiting panel that goes leaves the queue too.
    P("C").RequestOpen();
    engine::Destroy(&P("C").gameObject());
    tw.Step();
    // Reads the map directly to pass the bare address; P would dereference a pointer whose panel
    // is gone.
    EXPECT_FALSE(manager->IsRegistered(panels["C"]));
    Close("B");
    // Had C stayed in the queue, closing B would have made a destroyed panel the current one.
    EXPECT_EQ(manager->CurrentPanel(), nullptr);
}

// A and B are destroyed together, so the end of A must not give the turn to B, which is going as
// well.
TEST_F(UIManagerTest, PanelsGoingWithTheirLevelOpenNothingAndBlockNothing) {
    P("A").RequestOpen();
    P("B").RequestOpen();
    engine::Destroy(level);
    tw.Step();
    EXPECT_EQ(manager->CurrentPanel(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"open A", "close A"})) << "B went with A and never opened";

    // Reuses A's event on purpose: an entry or handler left over from the old level would hold D
    // back or answer its close.
    engine::GameObject& next = Build(R"([{"id": "D", "name": "D", "components": [{"type": "UI_QueuedPanel",
        "fields": {"_panel": {"ref": "pd"}, "_openCloseEvent": {"asset": "assets/a.json"}}}],
        "children": [{"id": "pd", "name": "Panel D", "active": false}]}])");
    auto* d = next.GetComponent<UIPanel>();
    d->RequestOpen();
    EXPECT_EQ(manager->CurrentPanel(), d) << "the next level's panel opens at once";
    Event("a").RaiseOnClose();
    EXPECT_EQ(manager->CurrentPanel(), nullptr);
}

// The event assets outlive the manager, so a handler left on them would call into a destroyed
// object. Without a manager the close of A is not logged and a request by B shows nothing.
TEST_F(UIManagerTest, TheManagerGoingFirstLeavesNoHandlerOnTheEvents) {
    P("A").RequestOpen();
    engine::Destroy(&manager->gameObject());
    tw.Step();
    Event("a").RaiseOnClose();
    P("B").RequestOpen();
    EXPECT_FALSE(Shown("B"));
    EXPECT_EQ(log, (std::vector<std::string>{"open A"}));
}

// Runs the whole chain from JSON. Open E raises the open event of asset c, the listener calls
// RequestOpen, and the manager opens the panel. Close E raises the close event, on which the
// manager drops the panel and the listener hides it. Panel C of the fixture shares this event but
// never asked, so it stays out of the log.
TEST_F(UIManagerTest, AButtonRaisesThePanelEventThatAsksTheQueue) {
    engine::GameObject& root = Build(R"([{"id": "E", "name": "E", "components": [
        {"type": "UI_QueuedPanel", "fields": {"_panel": {"ref": "pe"}, "_openCloseEvent": {"asset": "assets/c.json"}}},
        {"type": "OpenCloseEventListener", "fields": {"OpenCloseEvent": {"asset": "assets/c.json"},
          "ResponseOnOpen": [{"target": "E/UI_QueuedPanel", "method": "RequestOpen"}],
          "ResponseOnClose": [{"target": "pe", "method": "SetActive", "arg": false}]}}],
      "children": [{"id": "pe", "name": "Panel E", "active": false, "children": [
        {"id": "close", "name": "Close E", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
          "fields": {"_onClick": [{"target": {"asset": "assets/c.json"}, "method": "RaiseOnClose"}]}}]}]},
        {"id": "open", "name": "Open E", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
          "fields": {"_onClick": [{"target": {"asset": "assets/c.json"}, "method": "RaiseOnOpen"}]}}]}]}])");
    // Found by object name; both buttons carry one that no fixture object uses.
    Get<engine::Button>("Open E")->Press();
    EXPECT_EQ(manager->CurrentPanel(), root.GetComponent<UIPanel>());
    Get<engine::Button>("Close E")->Press();
    EXPECT_EQ(manager->CurrentPanel(), nullptr);
    EXPECT_FALSE(root.GetComponent<UIPanel>()->Panel()->activeSelf()) << "its close event hid it";
    EXPECT_EQ(log, (std::vector<std::string>{"open E", "close E"}));
}

}  // namespace
