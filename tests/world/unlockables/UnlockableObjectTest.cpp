/*
 * Levels are built from JSON in which unlockable objects point at counters and plain objects, and
 * the tests check what is active and which callbacks ran. Loading applies the saved or default
 * state, while UnlockObject stands for an unlock during play, and the two run different callback
 * lists. The barrier tests give one object two guids, one that shows it and one that removes it,
 * and the removing one must win in whatever order they come.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/GameEvent.h"
#include "tests/support/game/UnlockFixture.h"
#include "world/unlockables/UnlockableLockObject.h"

using namespace unlock_testing;

namespace {

// Reflecting the method by name lets the callback lists in the JSON call it, so the string must
// match the one that Counted writes.
class CallCounter : public engine::Behaviour {
public:
    int count = 0;
    void Count() { ++count; }
    static void Reflect(engine::TypeBuilder<CallCounter>& t) { t.Method("Count", &CallCounter::Count); }
};

class UnlockableObjects : public UnlockFixture {
protected:
    UnlockableObjects() { engine::TypeRegistry::Instance().Add<CallCounter>("CallCounter"); }
    // The component is dereferenced unchecked, so the name must be one of the counter roots that
    // Counted makes.
    int Count(std::string_view name) { return Object(name).GetComponent<CallCounter>()->count; }
    bool Shown(std::string_view name) { return Object(name).activeSelf(); }
};

// Two counters per unlockable: how often each callback list ran.
engine::Json Counted(const std::string& name, const std::string& guid, engine::Json fields = engine::Json::object()) {
    // The argument is a copy, so these keys are added to, or replace, the caller's fields without
    // changing the original.
    fields["_unlockableId"] = guid;
    // Targets are written as an object id, a slash and a component type. The counters are roots of
    // their own, so they stay active while the unlockable itself is hidden.
    fields["OnUnlocked_Loaded"] = {{{"target", name + "Loaded/CallCounter"}, {"method", "Count"}}};
    fields["OnUnlocked_Runtime"] = {{{"target", name + "Runtime/CallCounter"}, {"method", "Count"}}};
    return engine::Json::array({
        {{"id", name}, {"name", name}, {"components", {{{"type", "UnlockableObject"}, {"fields", fields}}}}},
        {{"id", name + "Loaded"}, {"name", name + "Loaded"}, {"components", {{{"type", "CallCounter"}}}}},
        {{"id", name + "Runtime"}, {"name", name + "Runtime"}, {"components", {{{"type", "CallCounter"}}}}},
    });
}

engine::Json Plain(const std::string& name, bool active = true) {
    return {{"id", name}, {"name", name}, {"active", active}};
}

// Early is unlocked by default, House is unlocked during play and Untouched stays locked, which
// covers both callback lists and the case where neither runs.
TEST_F(UnlockableObjects, LoadAppliesTheStateAndOnlyAPlayTimeUnlockRunsTheRuntimeList) {
    WriteDatabase({{"Early", {}, true}, {"House"}, {"Untouched"}});
    // The event asset is added before the level is built, because the invoker in the JSON refers
    // to it by path.
    _assets->Add("assets/built.json", std::make_unique<GameEvent>());
    int built = 0;
    _assets->Load<GameEvent>("assets/built.json").Raised.Subscribe([&] { ++built; });
    engine::Json objects = engine::Json::array();
    // Appends the elements themselves, so the three objects from Counted become separate roots and
    // not one nested array.
    auto add = [&](const engine::Json& more) { objects.insert(objects.end(), more.begin(), more.end()); };
    add(Counted("early", "Early"));
    add(Counted("house", "House", {{"_objectsToActivate", {{{"ref", "sign"}}}}, {"_objectsToDeactivate", {{{"ref", "rubble"}}}}}));
    add(Counted("untouched", "Untouched", {{"_invertActivateActions", false}, {"_invertDeactivateActions", false},
                                           {"_objectsToDeactivate", {{{"ref", "scaffold"}}}}}));
    // The sign starts active and the rubble inactive, the reverse of the locked look, so the
    // checks below can pass only if loading really changed them.
    add({Plain("sign"), Plain("rubble", false), Plain("scaffold", false)});
    objects.push_back(engine::Json::parse(R"({"name": "invoker", "components": [{"type": "BuildingUnlockEventInvoker",
        "fields": {"_event": {"asset": "assets/built.json"}, "_unlockableObject": {"ref": "house/UnlockableObject"}}}]})"));
    BuildLevel(objects);

    EXPECT_TRUE(Shown("early"));
    EXPECT_EQ(Count("earlyLoaded"), 1);
    EXPECT_EQ(Count("earlyRuntime"), 0);
    EXPECT_FALSE(Shown("house"));
    EXPECT_FALSE(Shown("sign"));
    EXPECT_TRUE(Shown("rubble")) << "a locked load shows what the unlock hides";
    EXPECT_TRUE(Shown("untouched")) << "with both invert flags off a locked load touches nothing";
    EXPECT_FALSE(Shown("scaffold"));
    // Counts never go down from zero, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(Count("houseLoaded") + Count("houseRuntime") + Count("untouchedLoaded"), 0);

    UnlockableManager::UnlockObject("House");
    // The repeated unlock must change nothing: the runtime counter and the event count both stay
    // at 1.
    UnlockableManager::UnlockObject("House");
    EXPECT_TRUE(Shown("house"));
    EXPECT_TRUE(Shown("sign"));
    EXPECT_FALSE(Shown("rubble"));
    EXPECT_EQ(Count("houseRuntime"), 1);
    EXPECT_EQ(Count("houseLoaded"), 0);
    EXPECT_EQ(built, 1);
}

// The barrier shows once its first guid is unlocked, unless the second guid is unlocked too.
TEST_F(UnlockableObjects, ARemovedBarrierStaysRemovedWhateverUnlocksAfter) {
    // Steps of guids unlocked during play, with whether the barrier shows after each.
    struct Case {
        std::vector<std::pair<const char*, bool>> steps;
    };
    // The first case shows the barrier and then removes it; the second removes it first, so the
    // later Show must not bring it back.
    const std::vector<Case> cases = {
        {{{"Show", true}, {"Remove", false}}},
        {{{"Remove", false}, {"Show", false}}},
        {{{"Both", false}}},  // one cascade unlocks both
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // The new path makes each case load its own design. Both satisfies the other two guids, so
        // the third case unlocks them within one call.
        WriteDatabase({{"Both"}, {"Remove", {{"Both"}}}, {"Show", {{"Both"}}}}, "assets/case" + std::to_string(i) + ".json");
        BuildLevel(engine::Json::parse(R"([{"name": "barrier", "components": [{"type": "UnlockableLockObject",
            "fields": {"_unlockableId": "Show", "_lockedUnlockableId": "Remove"}}]}])"));
        EXPECT_FALSE(Shown("barrier"));
        for (const auto& [guid, shown] : cases[i].steps) {
            UnlockableManager::UnlockObject(guid);
            EXPECT_EQ(Shown("barrier"), shown) << "after " << guid;
        }
        // Clears the barrier and the manager together, then steps, so the next case starts with
        // new ones.
        for (engine::GameObject* root : _roots) engine::Destroy(root);
        tw.Step();
    }
}

TEST_F(UnlockableObjects, ABarrierWhoseRemovingGuidIsUnlockedAtLoadNeverShows) {
    // Both guids are saved as unlocked, so loading alone has to settle which one wins.
    store().SetString(Key("global"), R"({"unlockableData": {"Show": {"Unlocked": true}, "Remove": {"Unlocked": true}}})");
    store().Flush();
    WriteDatabase({{"Show"}, {"Remove"}});
    CreateSaveObjects();
    BuildLevel(engine::Json::parse(R"([{"name": "barrier", "components": [{"type": "UnlockableLockObject",
        "fields": {"_unlockableId": "Show", "_lockedUnlockableId": "Remove"}}]}])"));
    EXPECT_FALSE(Shown("barrier"));
    // Unlocking the showing guid again during play must not undo the removal that was applied at
    // load.
    UnlockableManager::UnlockObject("Show");
    EXPECT_FALSE(Shown("barrier"));
}

}  // namespace
