/*
 * Sets up pools that can be tested without content files. The fixture registers the test types,
 * hands its in-memory assets to the world and stores one template per item type, after which a
 * scene built from JSON can name a pool and the template it draws from. Item records calls on
 * itself and ColouredItem remembers its key, so tests can see what a pool did to an instance.
 */
#pragma once
// A world with in-memory templates and assets, a pooled item that counts
// its hooks, a keyed item made per colour asset, and a pool of each.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/pools/AnimatedPooledObject.h"
#include "core/pools/GlobalObjectPool.h"
#include "core/pools/PoolTypes.h"
#include "engine/core/AssetProvider.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/MemoryAssets.h"
#include "tests/support/TestWorld.h"

namespace pools_test {

// The counters belong to the instance, so an item that is reused keeps counting, while a newly
// made one starts at zero.
class Item : public AnimatedPooledObject {
public:
    int created = 0;
    int destroyHooks = 0;
    void Create() override {
        AnimatedPooledObject::Create();
        ++created;
    }
    // Only counts the call. Unlike Create, it does not pass it on to the base class.
    void Destroy() override { ++destroyHooks; }
    static void Reflect(engine::TypeBuilder<Item>& t) { t.Base<AnimatedPooledObject>("AnimatedPooledObject"); }
};

class ItemPool : public GlobalObjectPool<Item> {
public:
    static void Reflect(engine::TypeBuilder<ItemPool>& t) { ReflectPoolBase(t); }
    // Reads the base class's protected pool, so it counts the items waiting for reuse and not
    // those handed out.
    size_t idle() const { return static_cast<size_t>(_objectPool->CountInactive()); }
};

// Adds nothing to a data asset. It exists to give keys a type of their own.
class Colour : public engine::DataAsset {};

class ColouredItem : public AnimatedKeyedPooledObject<Colour*> {
public:
    Colour* colour = nullptr;
    // Keeps the pointer without owning it, so a test can compare it with the asset it asked for.
    void InitializeWithKey(Colour* key) override { colour = key; }
    static void Reflect(engine::TypeBuilder<ColouredItem>& t) {
        t.Base<AnimatedKeyedPooledObject<Colour*>>("AnimatedKeyedPooledObject<Colour>");
    }
};

class ColourPool : public GlobalObjectPool<Colour*, ColouredItem> {
public:
    static void Reflect(engine::TypeBuilder<ColourPool>& t) { ReflectPoolBase(t); }
};

using testing_support::MemoryAssets;

// The assets are declared before the world and so are destroyed after it, which keeps the provider
// pointer given to the world valid for the world's whole life.
struct PoolWorld : testing::Test {
    PoolWorld() {
        RegisterPoolTypes();
        // The registry is shared by the whole binary, and this constructor runs for each test, so
        // the same names are added again every time.
        auto& registry = engine::TypeRegistry::Instance();
        registry.Add<Item>("PoolTestItem");
        registry.Add<ItemPool>("PoolTestItemPool");
        registry.Add<ColouredItem>("PoolTestColouredItem");
        registry.Add<ColourPool>("PoolTestColourPool");
        tw.world().SetAssetProvider(&assets);
        AddTemplate("templates/item.json", "PoolTestItem");
        AddTemplate("templates/coloured.json", "PoolTestColouredItem");
        for (const char* name : {"red", "green", "blue"}) {
            auto colour = std::make_unique<Colour>();
            colour->SetName(name);
            colour->SetAssetPath(std::string("assets/") + name + ".json");
            // Reading the path here is fine although the pointer is moved in the same statement,
            // because the move itself happens only in the assignment, after the key is known.
            assets.assets[colour->assetPath()] = std::move(colour);
        }
    }

    void AddTemplate(const std::string& path, const std::string& component) {
        // The inner braces make a list holding one component object, whose only entry is its type.
        engine::Json root = {{"name", "item"}, {"components", engine::Json::array({{{"type", component}}})}};
        assets.templates[path] = std::make_unique<engine::Template>(path, root);
    }
    Colour* colour(const std::string& name) {
        // Only red, green and blue exist. Any other name makes at() throw.
        return static_cast<Colour*>(assets.assets.at("assets/" + name + ".json").get());
    }

    // Builds scene objects from JSON and returns the first root.
    engine::GameObject& Build(const std::string& json) {
        engine::BuildOptions options;
        options.file = "test scene";
        return *engine::BuildObjects(engine::Json::parse(json), options).front();
    }
    ItemPool& MakeItemPool(int maxSize = 1000) {
        // The pool refers to its template by path, so the constructor must have stored the
        // template first.
        Build(R"([{"id": "pool", "name": "ItemPool", "position": [0, -50, 0], "components": [{"type": "PoolTestItemPool",
                    "fields": {"_pooledObject": {"template": "templates/item.json"}, "_maxSize": )" +
              std::to_string(maxSize) + "}}]}]");
        // Fetches the pool through the static lookup and not from the object just built, so this
        // also relies on the pool having registered itself.
        return *GlobalObjectPool<Item>::GetPool().GetComponent<ItemPool>();
    }

    MemoryAssets assets;
    testing_support::TestWorld tw;
};

}  // namespace pools_test
