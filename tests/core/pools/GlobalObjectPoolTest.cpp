/*
 * Checks object pools at three levels: the engine's plain free list, the scene pools reached
 * through a static Get, and the pool of reusable vectors. The scene tests build a pool, take
 * objects, hand them back with ReturnToPool and look at the idle count and at which object comes
 * out next. Destroyed objects stay in memory until the frame ends, so tests step the world before
 * they expect an object to be gone.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/pools/ListPool.h"
#include "engine/core/World.h"
#include "tests/support/game/PoolFixture.h"

using namespace pools_test;

namespace {

struct GlobalObjectPoolTest : PoolWorld {};
using Colours = GlobalObjectPool<Colour*, ColouredItem>;

TEST(EngineObjectPool, LastInFirstOutAndFullFreeListDestroysAfterRelease) {
    std::vector<std::string> calls;
    int made = 0;
    // The callbacks are create, get, release and destroy. After them, false turns the
    // double-release check off, 20 is the capacity to reserve and 2 is how many objects may wait.
    engine::ObjectPool<int> pool([&] { return ++made; }, [&](int& i) { calls.push_back("get " + std::to_string(i)); },
                                 [&](int& i) { calls.push_back("release " + std::to_string(i)); },
                                 [&](int& i) { calls.push_back("destroy " + std::to_string(i)); }, false, 20, 2);
    EXPECT_EQ(pool.CountAll(), 0);  // the capacity only reserves
    // The declarators are evaluated from left to right, so a is 1, b is 2 and c is 3.
    const int a = pool.Get(), b = pool.Get(), c = pool.Get();
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);  // two already wait
    EXPECT_EQ(pool.Get(), b);
    // For the object that finds no room, the release callback still runs, and the destroy callback
    // follows it.
    EXPECT_EQ(calls, (std::vector<std::string>{"get 1", "get 2", "get 3", "release 1", "release 2", "release 3",
                                               "destroy 3", "get 2"}));
    // Three were made and one was destroyed. One of the remaining two is in use and the other
    // waits.
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(made, 3);

    pool.Release(2);
    pool.Release(2);  // the check is off: not noticed
    // A pool built with the default arguments has the check on, so a second release of a waiting
    // object throws.
    engine::ObjectPool<int> checked([] { return 7; });
    checked.Release(checked.Get());
    EXPECT_THROW(checked.Release(7), std::logic_error);
    // The last argument, a maximum of 0, is refused by the constructor.
    EXPECT_THROW(engine::ObjectPool<int>([] { return 0; }, {}, {}, {}, false, 1, 0), std::invalid_argument);
}

TEST_F(GlobalObjectPoolTest, ReusesTheLastObjectGivenBackActiveAgain) {
    ItemPool& pool = MakeItemPool();
    Item* a = GlobalObjectPool<Item>::Get();
    Item* b = GlobalObjectPool<Item>::Get();
    // The pool's own GetObject and the static Get draw on the same pool.
    Item* c = pool.GetObject();
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(c->created, 1);
    EXPECT_TRUE(c->gameObject().activeSelf());
    // Made at the root of the pool's own scene, not under the pool.
    EXPECT_EQ(c->transform().parent(), nullptr);
    EXPECT_EQ(c->gameObject().scene(), pool.gameObject().scene());

    // The order of return differs from the order of taking. Getting b and then c therefore shows
    // that the last one returned comes first, not the oldest or the newest made.
    a->ReturnToPool();
    c->ReturnToPool();
    b->ReturnToPool();
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(pool.idle(), 3u);

    EXPECT_EQ(GlobalObjectPool<Item>::Get(), b);
    EXPECT_EQ(GlobalObjectPool<Item>::Get(), c);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->created, 1);  // reused, not made again
}

TEST_F(GlobalObjectPoolTest, TheObjectGivenBackToAFullPoolIsDestroyed) {
    ItemPool& pool = MakeItemPool();  // the default maximum, 1000
    std::vector<Item*> items;
    for (int i = 0; i < 1001; ++i) items.push_back(GlobalObjectPool<Item>::Get());
    for (Item* item : items) item->ReturnToPool();
    EXPECT_EQ(pool.idle(), 1000u);

    // The Ref turns false once its object is gone, which a raw pointer can't show. It is made
    // while the object still exists.
    engine::Ref<Item> last(items.back());
    EXPECT_FALSE(last->gameObject().activeSelf());
    // The destroy hook has already run during ReturnToPool, although the object itself stays until
    // the next step.
    EXPECT_EQ(last->destroyHooks, 1);
    // Index 999 is the thousandth object, the last one that found room. It is therefore also the
    // next one handed out.
    EXPECT_EQ(items[999]->destroyHooks, 0);
    tw.Step();
    EXPECT_FALSE(last);
    EXPECT_EQ(GlobalObjectPool<Item>::Get(), items[999]);
}

TEST_F(GlobalObjectPoolTest, GivenBackObjectsWaitUnderThePoolAndOutliveTheirLevelParent) {
    ItemPool& pool = MakeItemPool();
    engine::GameObject& stack = engine::GameObject::Create("stack");
    stack.transform().SetLocalScale(glm::vec3(2));
    Item* item = GlobalObjectPool<Item>::Get();
    item->transform().SetParent(&stack.transform(), false);
    item->ReturnToPool();
    // Waiting objects hang under the pool. If this one had stayed under the stack, destroying the
    // stack would have taken it along.
    EXPECT_EQ(item->transform().parent(), &pool.transform());
    EXPECT_EQ(item->transform().localScale(), glm::vec3(1));

    engine::Destroy(stack);
    tw.Step();
    EXPECT_EQ(GlobalObjectPool<Item>::Get(), item);
}

TEST_F(GlobalObjectPoolTest, TakingPassesOverObjectsDestroyedWhileTheyWaited) {
    ItemPool& pool = MakeItemPool();
    Item* kept = GlobalObjectPool<Item>::Get();
    Item* freed = GlobalObjectPool<Item>::Get();
    Item* marked = GlobalObjectPool<Item>::Get();
    kept->ReturnToPool();
    freed->ReturnToPool();
    // Two kinds of dead object end up above the kept one in the free list: this one is fully gone
    // after the step, while the other is only marked for destruction.
    engine::Destroy(freed->gameObject());
    tw.Step();
    marked->ReturnToPool();
    engine::Destroy(marked->gameObject());  // still there until the frame ends

    // Taking looks at marked first, then freed, discards both and arrives at kept.
    EXPECT_EQ(GlobalObjectPool<Item>::Get(), kept);
    // The list is now empty, so a new object is made. Its address would prove nothing, since
    // memory of a destroyed object can be used again.
    Item* fresh = GlobalObjectPool<Item>::Get();
    EXPECT_EQ(fresh->created, 1);
    EXPECT_EQ(pool.idle(), 0u);
}

TEST_F(GlobalObjectPoolTest, AnObjectGoingWithItsParentIsNotKept) {
    ItemPool& pool = MakeItemPool();
    engine::GameObject& stack = engine::GameObject::Create("stack");
    engine::Ref<Item> item(GlobalObjectPool<Item>::Get());
    item->transform().SetParent(&stack.transform());
    engine::Destroy(stack);
    // The item is already due to be destroyed with its parent. Keeping it would leave a dead entry
    // in the free list, so the pool doesn't count it as idle.
    item->ReturnToPool();  // as a holder does in its OnDestroy
    EXPECT_EQ(pool.idle(), 0u);
    tw.Step();
    EXPECT_FALSE(item);
}

TEST_F(GlobalObjectPoolTest, ObjectsOfAPoolThatEndedAreDestroyedWhenGivenBack) {
    ItemPool& pool = MakeItemPool();
    engine::Ref<Item> item(GlobalObjectPool<Item>::Get());
    // The item lives at the root of the scene and not under the pool, so it survives the pool's
    // end and still has to be cleaned up when it is returned.
    engine::Destroy(pool.gameObject());
    tw.Step();
    item->ReturnToPool();
    tw.Step();
    EXPECT_FALSE(item);
}

TEST_F(GlobalObjectPoolTest, KeyedPoolsServeListedKeysAndMakeMissingOnesOnceWithAWarning) {
    testing_support::LogCapture log;
    Build(R"([{"id": "pool", "name": "ColourPool", "components": [{"type": "PoolTestColourPool",
        "fields": {"_pooledObject": {"template": "templates/coloured.json"},
                   "_keys": [{"asset": "assets/red.json"}, {"asset": "assets/green.json"}]}}]}])");
    ColouredItem* red = Colours::Get(colour("red"));
    EXPECT_EQ(red->colour, colour("red"));
    red->ReturnToPool();
    // Red is idle at this point, yet asking for green doesn't return it: each key has its own free
    // list.
    EXPECT_EQ(Colours::Get(colour("green"))->colour, colour("green"));
    EXPECT_EQ(Colours::Get(colour("red")), red);
    EXPECT_TRUE(log.warnings().empty());

    ColouredItem* blue = Colours::Get(colour("blue"));
    blue->ReturnToPool();
    // The second request for blue gets the object just returned, and the warning count below stays
    // at one because the missing key's pool was kept.
    EXPECT_EQ(Colours::Get(colour("blue")), blue);
    EXPECT_EQ(blue->colour, colour("blue"));
    // An assertion that stops the test, because the next check reads the first element.
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(log.warnings()[0],
              "Object pool named ColourPool did not contain key blue and caused on-demand creation which might "
              "affect performance, add keys to object pool in advance from inspector to improve object pool "
              "performance");
}

TEST_F(GlobalObjectPoolTest, RegisteredUnderReadableNamesWithThePoolOrder) {
    const engine::TypeInfo* pool = engine::TypeRegistry::Instance().Of<ItemPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ExecutionOrder(), -210);
    // The name is looked up as text, so it must match the registered spelling exactly, namespace
    // included.
    EXPECT_TRUE(pool->IsA("GlobalObjectPool<pools_test::Item>"));
    EXPECT_NE(pool->FindField("_startSize"), nullptr);
    // Scene data sets the key list by this field name, as the keyed pool test does.
    EXPECT_NE(engine::TypeRegistry::Instance().Of<ColourPool>()->FindField("_keys"), nullptr);
    EXPECT_TRUE(engine::TypeRegistry::Instance().Of<Item>()->IsA("IAnimatedObject"));
}

TEST_F(GlobalObjectPoolTest, BadPoolsFailWithTheirName) {
    testing_support::LogCapture log;
    EXPECT_THROW(GlobalObjectPool<Item>::Get(), std::logic_error);  // no pool in the scene

    Build(R"([{"name": "NoTemplate", "components": [{"type": "PoolTestItemPool"}]}])");
    // Caught by hand, because EXPECT_THROW checks the type of an exception but not its message.
    try {
        GlobalObjectPool<Item>::Get();
        ADD_FAILURE() << "a pool without a template served an object";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Object pool named NoTemplate has no pooled object template");
    }

    Build(R"([{"name": "Other", "components": [{"type": "PoolTestColourPool",
        "fields": {"_pooledObject": {"template": "templates/item.json"}}}]}])");
    // The template does load, but its root holds an Item where this pool needs a ColouredItem. The
    // message names both the pool and the template.
    try {
        Colours::Get(colour("red"));
        ADD_FAILURE() << "a template without the pooled component was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Object pool named Other: the template 'templates/item.json' has no ColouredItem on its root "
                     "object");
    }
}

TEST_F(GlobalObjectPoolTest, APoolWithoutRoomReportsItselfAtCreationAndAtEveryTake) {
    testing_support::LogCapture log;
    Build(R"([{"name": "Tiny", "components": [{"type": "PoolTestItemPool",
        "fields": {"_pooledObject": {"template": "templates/item.json"}, "_maxSize": 0}}]}])");
    EXPECT_TRUE(log.Contains("Object pool named Tiny has a maximum size of 0; it must be above 0"));
    // This also accepts classes derived from std::logic_error, such as the std::invalid_argument
    // that the engine pool throws for a maximum of 0.
    EXPECT_THROW(GlobalObjectPool<Item>::Get(), std::logic_error);
}

TEST(ListPoolTest, ListsComeBackClearedAndAreReused) {
    using ZanthGames::ObjectPool::ListPool;
    ListPool::List<int> list = ListPool::Get<int>(std::vector<int>{1, 2, 3});
    EXPECT_EQ(*list, (std::vector<int>{1, 2, 3}));
    EXPECT_GE(list->capacity(), static_cast<size_t>(ListPool::DEFAULT_LIST_CAPACITY));
    // Kept only to compare addresses later, since the release below takes the list away from its
    // owner.
    std::vector<int>* kept = list.get();
    ListPool::Release(std::move(list));
    // The element type must be spelled out because nullptr gives nothing to deduce it from. A null
    // list isn't stored, or the next Get would return it instead of the kept one.
    ListPool::Release<int>(nullptr);
    ListPool::List<int> again = ListPool::Get<int>();
    EXPECT_EQ(again.get(), kept);
    EXPECT_TRUE(again->empty());
}

}  // namespace
