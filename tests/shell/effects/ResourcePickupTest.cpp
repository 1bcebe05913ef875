/*
 * Checks a pickup effect that plays its own particles and also raises a text from a second pool.
 * The fixture adds a coin resource and a "pickup" entry to the in-memory effects table and then
 * makes the manager. Each test plays one pickup and looks at what followed: the burst counts, the
 * place and icon of the pop-up, or the parent once the effect has gone back.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "player/PlayerModelTypes.h"
#include "player/resources/Resource.h"
#include "shell/effects/PlayablePooledResourcePickup.h"
#include "shell/effects/PlayableTextWithImageAnimation.h"
#include "tests/shell/effects/EffectsFixture.h"

using namespace effects_test;

namespace {

// A pickup "pickup" of coins, whose pop-up comes from the "icon" pool.
struct ResourcePickupTest : EffectsWorld {
    ResourcePickupTest() {
        RegisterPlayerModelTypes();
        auto coins = std::make_unique<Resource>();
        coins->SetAssetPath("assets/coins.json");
        engine::ReadContext ctx("assets/coins.json");
        // The icon is written through the registered field reader from a path string, so the
        // resource gets its sprite without a JSON file.
        engine::TypeRegistry::Instance().Of<Resource>()->FindField("_icon")->read(coins.get(), "sprites/coin.png", ctx);
        assets.assets["assets/coins.json"] = std::move(coins);
        Template("pickup", R"({"id": "p", "name": "Pickup", "components": [
            {"type": "ParticleSystem", "fields": {"_playOnAwake": false, "_looping": false, "_rateOverTime": 0,
              "_bursts": [{"time": 0, "count": 10}, {"time": 0.1, "count": 10}]}},
            {"type": "PlayablePooledResourcePickup", "fields": {"_playableTextId": "icon", "_audioClipId": "pickup",
              "_particles": {"ref": "p/ParticleSystem"}, "_resource": {"asset": "assets/coins.json"}}}]})");
        // Added before MakeManager, so that the manager is built over a table that already holds
        // this entry.
        database->Entries().push_back({"pickup", assets.templates.at("templates/pickup.json").get(), 20, 1000});
        MakeManager();
    }
};

TEST_F(ResourcePickupTest, EmissionCountsSetTheBurstsAndTheTextPopsUpAtTheSamePlaceWithTheIcon) {
    auto* pickup = PlayableManager::GetPlayable<PlayablePooledResourcePickup>("pickup");
    ASSERT_NE(pickup, nullptr);
    const glm::vec3 at{4, 1, -2};
    // The counts go to the bursts by index, 3 to the first and 5 to the second. Both differ from
    // the template's 10, so a burst left untouched would show.
    pickup->Play(at, "+5", {3, 5});
    EXPECT_EQ(pickup->Particles()->GetBurst(0).count, 3);
    EXPECT_EQ(pickup->Particles()->GetBurst(1).count, 5);
    EXPECT_TRUE(pickup->Particles()->isPlaying());
    EXPECT_EQ(pickup->transform().position(), at);

    // The test never asks for a pop-up itself; the single one found was raised by Play. Its
    // template starts with sprites/default.png, so seeing the coin proves that the icon came from
    // the resource.
    auto popups = engine::FindObjectsOfType<PlayableTextWithImageAnimation>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->transform().position(), at);
    EXPECT_EQ(popups[0]->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text(), "+5");
    EXPECT_EQ(popups[0]->transform().Find("Icon")->gameObject().GetComponent<engine::Image>()->sprite().path,
              "sprites/coin.png");
}

TEST_F(ResourcePickupTest, AHungPickupComesBackUnparented) {
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    auto* pickup = PlayableManager::GetPlayable<PlayablePooledResourcePickup>("pickup");
    pickup->SetParent(&holder.transform()).Play({0, 0, 0});
    EXPECT_EQ(pickup->transform().parent(), &holder.transform());
    // Just past the 1 s lifetime, the pickup goes back by itself. It must let go of the holder
    // then, or destroying the holder later would take the idle object with it.
    tw.StepSeconds(1.05);
    EXPECT_FALSE(pickup->gameObject().activeSelf());
    EXPECT_EQ(pickup->transform().parent(), nullptr);
}

}  // namespace
