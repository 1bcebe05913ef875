/*
 * Takes a pile of resource objects through saving, restarting and restoring, and feeds the restore
 * step with bad or empty entries. A case builds the level, steps the world once so that the
 * handler reads its entry, then compares the pile, the stored JSON and the log. Cases share one
 * fixture, so each shuts its world down before the next one builds a level.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/stacks/ResourceObjectStackValueOnlySaveHandler.h"
#include "tests/player/stacks/ResourceStackFixture.h"

using namespace resource_stacks_test;

namespace {

using StackSaveTest = ResourceStackFixture;

// Stack and save handler sit on the same object, and the handler refers to it by its own id. The
// save key given here is the one that the tests look up in the stored JSON.
constexpr const char* kPile = R"([{"id": "pile", "name": "Pile", "components": [
    {"type": "MultiColumnResourceStack", "fields": {"_receiveAnimationSettings": {"TravelType": 1, "Duration": 0.5}}},
    {"type": "ResourceObjectStackValueOnlySaveHandler", "fields": {"_saveSystemKey": "reception_money",
        "_resource": {"asset": "assets/coins.json"}, "_resourceStack": {"ref": "pile"}}}]}])";

// Looked up again at each call, because a restart or a new case replaces the pile and a kept
// reference would point at the old one. There must be a pile in the world.
MultiColumnResourceStack& Pile() { return *engine::FindObjectsOfType<MultiColumnResourceStack>().front(); }

TEST_F(StackSaveTest, ValuesThatFitInABytePerObjectSaveAsBase64AndLargerOnesAsNumbersAndBothComeBack) {
    struct Case {
        std::vector<int> values;
        engine::Json stored;
    };
    // Three one-byte values fill four base64 characters exactly; two leave a gap that is padded
    // with "=". The value 300 doesn't fit in a byte, so that whole list is stored as numbers,
    // including its 5.
    const Case cases[] = {
        {{5, 5, 10}, "BQUK"},
        {{0, 255}, "AP8="},
        {{300, 5}, engine::Json::array({300, 5})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        BuildLevel(kPile);
        tw.Step();
        std::vector<ResourceObject*> objects;
        for (int value : c.values) objects.push_back(Coin(value));
        Pile().InitializeWithObjects(objects);
        SaveManager::ForceSave();
        EXPECT_EQ(Stored()["reception_money"], c.stored);

        Restart();
        int events = 0;
        // Subscribed before the step, since the restore happens during it and an event raised then
        // would otherwise be missed.
        Pile().ObjectReceived().Subscribe([&](ResourceObject*) { ++events; });
        Pile().ObjectReceiveBegan().Subscribe([&](ResourceObject*) { ++events; });
        tw.Step();
        EXPECT_EQ(Values(Pile()), c.values);
        for (const ResourceObject* o : Pile().GetObjectList()) EXPECT_EQ(o->GetResource(), coins());
        EXPECT_EQ(events, 0) << "restored objects are no arrivals";

        // Returning the objects to their pool is enough to empty the pile, so the next save has
        // nothing to store for it.
        for (ResourceObject* o : Pile().GetEveryObject()) o->ReturnToPool();
        SaveManager::ForceSave();
        EXPECT_FALSE(Stored().contains("reception_money")) << "an empty stack deletes its key";
        tw.world().Shutdown();
    }
}

TEST_F(StackSaveTest, ACorruptEntryIsLoggedWithItsKeyRestoresNothingAndLosesNothing) {
    struct Case {
        const char* stored;
        const char* problem;
    };
    // One case for each way to fail: a bad character, with positions counted from 0, a negative
    // value, a fraction, and a JSON type that is neither text nor array.
    const Case cases[] = {
        {R"("BQ!K")", "invalid base64 character '!' at position 2"},
        {R"([5, -1])", "expected a value from 0 to"},
        {R"([5, 2.5])", "expected a whole number, got number"},
        {R"({"values": [5]})", "expected base64 text or an array of values, got object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The case text is pasted in as JSON, so it carries its own quotes where it is a string.
        // The "other" entry is a neighbour that must survive the failed restore.
        store().SetString(Key("global"), std::string(R"({"other": 7, "reception_money": )") + c.stored + "}");
        store().Flush();
        testing_support::LogCapture log;
        BuildLevel(kPile);
        tw.Step();

        EXPECT_EQ(Pile().ObjectCount(), 0);
        // Asserted, not just expected, because the following checks index the first error.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("Saved stack under key 'reception_money' can't be read"), std::string::npos)
            << log.errors()[0];
        EXPECT_NE(log.errors()[0].find(c.problem), std::string::npos) << log.errors()[0];
        // The pile is empty now, and saving an empty pile removes its key. The unreadable value
        // must therefore have been moved aside under the ".corrupt" key first, or this save would
        // lose it.
        SaveManager::ForceSave();
        const engine::Json stored = Stored();
        EXPECT_EQ(stored["other"], 7);
        EXPECT_EQ(stored["reception_money.corrupt"], engine::Json::parse(c.stored));
        EXPECT_FALSE(stored.contains("reception_money"));
        tw.world().Shutdown();
        OpenStore();
    }
}

TEST_F(StackSaveTest, AStoredEmptyStackOrNoEntryRestoresNothing) {
    // Two forms of an empty stack and a missing key. None of them counts as corrupt, so the log
    // must stay empty as well.
    for (const char* stored : {R"({"reception_money": ""})", R"({"reception_money": []})", "{}"}) {
        SCOPED_TRACE(stored);
        store().SetString(Key("global"), stored);
        store().Flush();
        testing_support::LogCapture log;
        BuildLevel(kPile);
        tw.Step();
        EXPECT_EQ(Pile().ObjectCount(), 0);
        EXPECT_TRUE(log.errors().empty());
        tw.world().Shutdown();
        OpenStore();
    }
}

}  // namespace
