/*
 * Checks the two scene loaders that bring saved state into a level: one runs the loadable
 * components in order, the other connects subsystem assets to the save manager. Test components
 * and assets are built from JSON by type name and write what they do to a shared journal, which
 * the tests compare with the expected order. The fixture registers those types and sets up the
 * journal, so both must be in place before any objects are built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/save/SceneLoaders.h"
#include "tests/support/game/SaveFixture.h"

using namespace save_testing;
using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

// Objects built from JSON can't be handed a reference, so they reach the current test's journal
// through this pointer. It is null outside a LoadOrder test.
std::vector<std::string>* g_journal = nullptr;

class OrderedLoadable : public engine::Behaviour, public ILoadable {
public:
    int order = 0;
    std::string label;
    int LoadOrder() const override { return order; }
    void Load() override {
        // Throws before anything is written, so a failed load leaves no entry in the journal.
        if (label == "throws") throw std::runtime_error("load failed");
        g_journal->push_back(label);
    }
    static void Reflect(engine::TypeBuilder<OrderedLoadable>& t) {
        t.Implements("ILoadable").Field("order", &OrderedLoadable::order).Field("label", &OrderedLoadable::label);
    }
};

class CounterSystem : public SubSystemAsset {
public:
    int value = 0;
    std::string key = "counter";
    void Download() override { value = SaveManager::Download<int>(key); }
    void Upload() override {
        // The broken system fails before it writes to the journal or uploads a value, so it leaves
        // no trace in either.
        if (key == "broken") throw std::runtime_error("upload failed");
        g_journal->push_back("upload " + key);
        SaveManager::Upload(key, value);
    }
    // Changes the value and announces it. Setting value directly would leave the save manager
    // unaware of the change.
    void Set(int v) {
        value = v;
        RaiseUpdated();
    }
    // Only the key can be set from data. The value comes from Download or Set.
    static void Reflect(engine::TypeBuilder<CounterSystem>& t) { t.Base<SubSystemAsset>().Field("key", &CounterSystem::key); }
};

struct LoadOrder : SaveFixture {
    std::vector<std::string> journal;
    LoadOrder() {
        g_journal = &journal;
        engine::TypeRegistry::Instance().Add<OrderedLoadable>("OrderedLoadable");
        engine::TypeRegistry::Instance().Add<CounterSystem>("CounterSystem");
    }
    // Clears the pointer before the journal it points to is destroyed.
    ~LoadOrder() override { g_journal = nullptr; }
};

TEST_F(LoadOrder, LoadablesLoadOnceInAscendingOrderInactiveIncludedFailuresLogged) {
    LogCapture log;
    engine::BuildOptions options;
    options.byExecutionOrder = true;
    engine::BuildObjects(engine::Json::parse(R"([
        {"components": [{"type": "OrderedLoadable", "fields": {"order": 20, "label": "twenty-a"}}]},
        {"components": [{"type": "OrderedLoadable", "fields": {"order": 0, "label": "zero"}}]},
        {"active": false, "components": [{"type": "OrderedLoadable", "fields": {"order": 10, "label": "ten-inactive"}}]},
        {"components": [{"type": "OrderedLoadable", "fields": {"order": 5, "label": "throws"}}]},
        {"components": [{"type": "OrderedLoadable", "fields": {"order": 20, "label": "twenty-b"}}]},
        {"components": [{"type": "SceneObjectsLoader"}]}])"),
                         options);
    // The orders are 0, 5, 10, 20 and 20. The one at 5 throws and is passed over, and the two at
    // 20 keep the order in which they were listed.
    EXPECT_THAT(journal, ElementsAre("zero", "ten-inactive", "twenty-a", "twenty-b"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], testing::HasSubstr("load failed"));
}

TEST_F(LoadOrder, SubsystemsDownloadAtCreationMarkDirtyAndUploadInListOrder) {
    auto coins = std::make_unique<CounterSystem>();
    coins->key = "coins";
    auto broken = std::make_unique<CounterSystem>();
    broken->key = "broken";
    auto gems = std::make_unique<CounterSystem>();
    gems->key = "gems";
    // The asset registry takes ownership below, so the test keeps a plain pointer to reach the
    // system later.
    CounterSystem* coinsPtr = coins.get();
    _assets->Add("assets/coins.json", std::move(coins));
    _assets->Add("assets/broken.json", std::move(broken));
    _assets->Add("assets/gems.json", std::move(gems));
    // Must be in the store before the save objects are created, since they read their entries at
    // that point.
    store().SetString(Key("global"), "{\"coins\": 40}");
    store().Flush();
    CreateSaveObjects(/*autoSave=*/true);
    // Subscribed before the loader exists, so its entry should come ahead of the subsystems'
    // uploads.
    auto earlier = SaveManager::AddOnUpload([&] { journal.push_back("earlier subscriber"); });
    engine::BuildOptions options;
    engine::BuildObjects(engine::Json::parse(R"([{"components": [{"type": "SceneDatabaseSubsystemsLoader", "fields":
        {"_databaseSubsystemObjects": [{"asset": "assets/coins.json"}, {"asset": "assets/broken.json"},
                                       {"asset": "assets/gems.json"}]}}]}])"),
                         options);
    // The stored 40 is there straight after building, before any frame has run.
    EXPECT_EQ(coinsPtr->value, 40);
    tw.StepSeconds(1.1);
    EXPECT_TRUE(journal.empty());  // nothing changed, so the auto-save stayed idle
    LogCapture log;
    // One changed system is enough for a save in which all of them upload, gems included.
    coinsPtr->Set(41);
    tw.StepSeconds(1.0);
    EXPECT_THAT(journal, ElementsAre("earlier subscriber", "upload coins", "upload gems"));
    // The failing upload is logged once and doesn't keep gems, which comes after it in the list,
    // from uploading.
    EXPECT_EQ(log.errors().size(), 1u);
    // Gems was never stored or set, so it is saved with its starting value 0. The broken system
    // has no key here.
    EXPECT_EQ(*store().GetString(Key("global")), "{\n  \"coins\": 41,\n  \"gems\": 0\n}");
    SaveManager::RemoveOnUpload(earlier);
}

}  // namespace

namespace {

TEST_F(LoadOrder, ALoaderTakesItsRelaysAlongWhenItGoes) {
    auto counter = std::make_unique<CounterSystem>();
    CounterSystem* system = counter.get();
    _assets->Add("assets/counter.json", std::move(counter));
    CreateSaveObjects();
    engine::BuildOptions options;
    const auto loader = engine::Json::parse(R"([{"components": [{"type": "SceneDatabaseSubsystemsLoader", "fields":
        {"_databaseSubsystemObjects": [{"asset": "assets/counter.json"}]}}]}])");
    // The asset outlives the loaders, as it would over several levels. Relays left behind would
    // pile up, one for each loader, and a single change would then be passed on several times.
    for (int level = 0; level < 3; ++level) {
        auto roots = engine::BuildObjects(loader, options);
        engine::Destroy(roots[0]);
        // Destruction takes effect at the end of the frame, so the loader lets go of its relays no
        // later than this step.
        tw.Step();
    }
    EXPECT_EQ(system->Updated().size(), 0u);
}

}  // namespace
