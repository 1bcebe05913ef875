/*
 * Chops a tree in the real level simply by standing beside it, then walks away and waits for it to
 * regrow. Unlike a test that calls the hits itself, this one depends on the player's own weapon
 * set-up and on the level's content. Health, the visible stage under the tree and the player's axe
 * are read together at each point.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "player/combat/UnitHealth.h"
#include "player/combat/UnitWeaponVisionManager.h"
#include "tests/support/game/GameBoot.h"

using namespace ZanthGames::CombatSystem;

namespace {

class LevelChopping : public testing_support::GameBoot {
protected:
    // Looks at direct children and throws if the name is absent, so a renamed object gives a
    // message and not a null pointer.
    static engine::GameObject& Child(engine::GameObject& parent, const char* name) {
        for (engine::Transform* child : parent.transform().children())
            if (child->gameObject().name() == name) return child->gameObject();
        throw std::runtime_error(parent.name() + " has no child " + name);
    }
    engine::GameObject& Player() { return *_world->world().FindGameObjectsWithTag("Player").front(); }
    // Searches the children of "Stages". A stage that does not exist reads as hidden, just like an
    // inactive one, so a false result alone does not prove that the name is right.
    static bool Shown(engine::GameObject& tree, const char* stage) {
        for (engine::Transform* stages : tree.transform().children())
            if (stages->gameObject().name() == "Stages")
                for (engine::Transform* child : stages->children())
                    if (child->gameObject().name() == stage) return child->gameObject().activeSelf();
        return false;
    }
};

TEST_F(LevelChopping, StandingNextToATreeChopsItDownThroughItsStagesAndItRegrowsOnceLeft) {
    GameBoot::Boot();
    testing_support::TestWorld& tw = PlayUntil("S_Level_1");
    engine::GameObject& player = Player();
    auto* manager = player.GetComponent<UnitWeaponVisionManager>();
    ASSERT_NE(manager, nullptr);

    std::vector<UnitHealth*> trees = _world->world().FindObjectsOfType<UnitHealth>();
    ASSERT_GE(trees.size(), 6u);
    UnitHealth& health = *trees.front();
    engine::GameObject& tree = health.gameObject();
    EXPECT_EQ(health.CurrentHealth(), 10);
    // Seeing it shown here also confirms the name that is later expected to be hidden.
    EXPECT_TRUE(Shown(tree, "Full Tree"));

    player.transform().SetPosition(tree.transform().position() + glm::vec3(1.3f, 0, 0));
    engine::GameObject& axe = Child(player, "Axe");
    EXPECT_FALSE(axe.activeSelf());
    tw.StepSeconds(2.5);
    EXPECT_TRUE(axe.activeSelf());
    // A bound and not an exact value, because the number of hits landed by 2.5 s depends on the
    // timing of the swing.
    EXPECT_LE(health.CurrentHealth(), 4);
    EXPECT_FALSE(Shown(tree, "Full Tree"));
    tw.StepSeconds(2);
    EXPECT_EQ(health.CurrentHealth(), 0);
    EXPECT_TRUE(Shown(tree, "Stump"));
    EXPECT_FALSE(axe.activeSelf());  // nothing left to chop here

    // About 11.3 away on the ground, so the player does not start chopping again while the tree
    // regrows.
    player.transform().SetPosition(tree.transform().position() + glm::vec3(8, 0, 8));
    // Long enough for the whole way from 0 back to 10, after which the first stage must be back as
    // well.
    tw.StepSeconds(12);
    EXPECT_EQ(health.CurrentHealth(), 10);
    EXPECT_TRUE(Shown(tree, "Full Tree"));
}

}  // namespace
