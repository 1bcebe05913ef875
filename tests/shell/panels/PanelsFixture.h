/*
 * Sets up a world for panel tests: the constructor registers the game types, resets the screen,
 * makes tweens linear and hands the world an asset provider in memory, then fills that provider.
 * Add puts an asset in, Build makes objects that name assets by path, and Get finds a component on
 * a built object. An asset has to be added before the JSON that refers to it is built. The
 * references and pointers given out belong to the asset map or the world, so they must not be kept
 * beyond the fixture.
 */
#pragma once
// A world whose objects are built from JSON over assets kept in memory: the
// open/close events "assets/a.json", "assets/b.json", "assets/c.json", the
// gems "assets/gems.json" and the confirmation switch "assets/confirm.json".
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/events/OpenCloseEvent.h"
#include "core/values/ValueAsset.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"
#include "game/GameTypes.h"
#include "player/resources/Resource.h"
#include "tests/support/game/PoolFixture.h"

namespace panels_test {

struct PanelsWorld : testing::Test {
    PanelsWorld() {
        RegisterGameTypes();
        engine::Screen::Reset();
        engine::Tween::SetDefaultEase(engine::Ease::Linear);
        tw.world().SetAssetProvider(&assets);
        for (const char* name : {"a", "b", "c"}) Add<OpenCloseEventSO>(std::string("assets/") + name + ".json");
        gems = &Add<Resource>("assets/gems.json");
        gems->SetId("gems");
        gems->SetDisplayName("Gems");
        confirm = &Add<BoolAsset>("assets/confirm.json");
        confirm->SetValue(true);
    }
    ~PanelsWorld() override { engine::Screen::Reset(); }

    // Adding under a path already in use replaces the entry, so a reference to the earlier asset
    // must not be used afterwards.
    template <class T> T& Add(const std::string& path) {
        auto asset = std::make_unique<T>();
        asset->SetAssetPath(path);
        asset->SetTypeInfo(engine::TypeRegistry::Instance().Of<T>());
        // Taken before the move, because the unique_ptr is null once the map has the asset.
        T& ref = *asset;
        assets.assets[path] = std::move(asset);
        return ref;
    }
    // Takes the short name, so "a" finds "assets/a.json". An unknown name throws from at(), and
    // the cast is unchecked, so the path must hold an OpenCloseEventSO.
    OpenCloseEventSO& Event(const char* name) {
        return static_cast<OpenCloseEventSO&>(*assets.assets.at(std::string("assets/") + name + ".json"));
    }
    // Returns the first root object alone; the JSON must be an array with at least one.
    engine::GameObject& Build(const std::string& json) {
        engine::BuildOptions options;
        options.file = "test scene";
        return *engine::BuildObjects(engine::Json::parse(json), options).front();
    }

    // The component T on the object of that name, active or not.
    template <class T> T* Get(std::string_view name) {
        // If two objects share the name, the first one found wins.
        for (T* c : engine::FindObjectsOfType<T>(true))
            if (c->gameObject().name() == name) return c;
        return nullptr;
    }

    // Declared before the world: members are destroyed in reverse order, so the world goes first,
    // while the assets its objects refer to still exist.
    pools_test::MemoryAssets assets;
    Resource* gems = nullptr;
    BoolAsset* confirm = nullptr;
    testing_support::TestWorld tw;
};

}  // namespace panels_test
