/*
 * Boots the game into its first level and checks the round trip of towels, the icons and visuals
 * of four supply kinds, and the bubble of a player whose stack is full. Objects are looked up by
 * their level names once S_Level_1 is playing. To hand something over, a test sets the player's
 * position to a spot's action point and steps the world, then compares counts on the shelf, the
 * player's stack and the room's pile. The towel test is one chain: each stage starts from the
 * amounts the stage before left, so its order matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "operations/displays/SupplyCapacityLabel.h"
#include "operations/activities/Room.h"
#include "operations/spots/SupplyDispenser.h"
#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyRequestSpot.h"
#include "operations/spots/SupplyTransformator.h"
#include "operations/staff/Staff_Player.h"
#include "operations/supplies/SupplyIcons.h"
#include "operations/supplies/SupplyObjectPool.h"
#include "tests/support/game/GameBoot.h"
#include "world/unlockables/UnlockableManager.h"

namespace {

const SupplySpecification kTowel{SupplyState::Unused, SupplyType::Towel};
const SupplySpecification kUsedTowel{SupplyState::Used, SupplyType::Towel};
constexpr const char* kMarket = "4401d41a-a1fd-41f8-876f-f8a790b18f69";  // opens the hotel

class LevelSupplies : public testing_support::GameBoot {
protected:
    // Throws instead of asserting because it returns a reference: gtest's ASSERT macros need a
    // void function. The exception still fails the test, with the missing name in its message.
    template <class T> T& Find(const char* name) {
        engine::GameObject* go = _world->world().FindGameObject(name);
        if (!go) throw std::runtime_error(std::string("level 1 has no ") + name);
        T* component = go->GetComponent<T>();
        if (!component) throw std::runtime_error(std::string(name) + " has no such component");
        return *component;
    }
    engine::GameObject& Player() { return *_world->world().FindGameObjectsWithTag("Player").front(); }
    // Puts the player in the middle of a hand-over zone and waits there.
    void StandAt(const engine::Transform& point, double seconds) {
        // The position is set directly, without walking, so the whole of `seconds` is spent at the
        // point.
        Player().transform().SetPosition(point.position());
        _world->StepSeconds(seconds);
    }
    // Equals yields a bool that adds 0 or 1, so items of other kinds on the same stack are left
    // out: clean and used towels are counted apart.
    int Carried(const SupplySpecification& kind) {
        int count = 0;
        for (SupplyObject* item : Player().GetComponent<Staff_Player>()->Stack()->GetObjectList())
            count += kind.Equals(item->SupplySpecification());
        return count;
    }
};

// Clean towels from the shelf to the first guest room until it is ready; a
// guest's stay turns it dirty (the towels on the bed go, used ones are put
// out); carried into the washing machine they come back onto the shelf
// clean, and the emptied room asks for towels again.
TEST_F(LevelSupplies, TowelsGoFromTheShelfToTheRoomAndBackCleanThroughTheWasher) {
    GameBoot::Boot();
    PlayUntil("S_Level_1");
    UnlockableManager::UnlockObject(kMarket);
    // The unlock gets one frame before the level's objects are looked up.
    _world->Step();
    auto& shelf = Find<SupplyDispenser>("Towel Shelf");
    auto& washer = Find<SupplyTransformator>("Washing Machine");
    const std::vector<Room*> rooms = engine::FindObjectsOfType<Room>();
    // An ASSERT, since rooms.front() below needs a room to exist.
    ASSERT_EQ(rooms.size(), 1u) << "the hotel opens with one furnished room";
    Room& room = *rooms.front();
    auto& request = *room.GetComponentInChildren<SupplyRequestSpot>();
    auto& usedTowels = *room.GetComponentInChildren<SupplyProvidingSpot>();
    auto* shelfLabel = shelf.gameObject().GetComponentInChildren<SupplyCapacityLabel>();
    ASSERT_NE(shelfLabel, nullptr);
    EXPECT_EQ(shelf.CurrentAmount(), 8);
    EXPECT_EQ(shelfLabel->Shown(), "8/10");
    EXPECT_TRUE(request.ActionPoint()->gameObject().activeInHierarchy()) << "the room asked for its towels";
    EXPECT_FALSE(usedTowels.Provided());

    // 0.7 * 2 + 0.3 is 1.7 seconds, in which two towels change hands: the shelf goes from 8 to 6
    // and its label follows.
    StandAt(shelf.ActionPoint(), 0.7 * 2 + 0.3);
    EXPECT_EQ(Carried(kTowel), 2);
    EXPECT_EQ(shelf.CurrentAmount(), 6);
    EXPECT_EQ(shelfLabel->Shown(), "6/10");

    StandAt(request.ActionPoint()->transform(), 0.7 * 2 + 0.3);
    EXPECT_TRUE(request.RequestFullfilled());
    EXPECT_EQ(Carried(kTowel), 0);
    EXPECT_FALSE(request.ActionPoint()->gameObject().activeInHierarchy());
    EXPECT_EQ(request.Pile()->ObjectCount(), 2) << "the towels lie in the room";
    EXPECT_TRUE(room.IsFree());

    // A stay is played by setting the flag and clearing it again, with half a second of frames
    // after each so the room can react to both changes. Afterwards the room is no longer free and
    // its pile has gone from 2 to 0.
    room.SetIsOccupied(true);
    _world->StepSeconds(0.5);
    room.SetIsOccupied(false);
    _world->StepSeconds(0.5);
    EXPECT_FALSE(room.IsFree());
    EXPECT_EQ(request.Pile()->ObjectCount(), 0) << "the guest's towels were cleared";
    EXPECT_TRUE(usedTowels.Provided());

    StandAt(usedTowels.ActionPoint()->transform(), 0.7 * 2 + 0.3);
    EXPECT_EQ(Carried(kUsedTowel), 2);
    EXPECT_FALSE(usedTowels.Provided());
    EXPECT_FALSE(usedTowels.ActionPoint()->gameObject().activeInHierarchy());
    EXPECT_TRUE(request.ActionPoint()->gameObject().activeInHierarchy()) << "emptied, the room asks again";

    StandAt(washer.RequestSpotPosition(), 0.7 * 2 + 0.3);
    EXPECT_EQ(Carried(kUsedTowel), 0);
    // 4.2 seconds of washing for the two towels handed in. The shelf then holds 6 + 2 = 8, the
    // amount it started with, and the machine is empty.
    _world->StepSeconds(2 * 2 + 0.2);
    EXPECT_EQ(shelf.CurrentAmount(), 8);
    EXPECT_EQ(shelfLabel->Shown(), "8/10");
    EXPECT_EQ(washer.SuppliesInTransformator(), 0);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(_log.errors().empty()) << _log.errors().front();
}

TEST_F(LevelSupplies, EveryKindHasAnIconAndTheItemAVisual) {
    GameBoot::Boot();
    PlayUntil("S_Level_1");
    auto& icons = _world->scenes().assets().Load<SupplyIcons>("assets/operations/SupplyIcons.json");
    for (SupplySpecification kind : {kTowel, kUsedTowel, SupplySpecification{SupplyState::Unused, SupplyType::FoodPlate},
                                     SupplySpecification{SupplyState::Used, SupplyType::EmptyPlate}}) {
        SCOPED_TRACE(kind.ToString());
        EXPECT_NE(icons.GetIcon(kind), nullptr);
        // Creating the item from its kind checks the factory too; returning it to the pool leaves
        // it free for the next kind.
        SupplyObject* item = SupplyFactory::Create(kind, {0, 0, 0});
        EXPECT_EQ(item->SupplySpecification(), kind);
        item->ReturnToPool();
    }
}

TEST_F(LevelSupplies, AFullPlayerShowsItsMaxBubbleUntilThePileEmpties) {
    GameBoot::Boot();
    PlayUntil("S_Level_1");
    auto& staff = *Player().GetComponent<Staff_Player>();
    engine::GameObject* bubble = nullptr;
    // The bubble is searched by name among the player's direct children; one nested deeper would
    // leave the pointer null and stop the test at the ASSERT.
    for (engine::Transform* child : Player().transform().children())
        if (child->gameObject().name() == "Max Capacity Bubble") bubble = &child->gameObject();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->activeSelf());
    while (staff.HasSpaceOnStack()) staff.ReceiveObject(SupplyFactory::Create(kTowel, staff.transform().position()));
    // No frame runs between the last item received and these checks, so the warning and the bubble
    // must come on within ReceiveObject itself.
    EXPECT_TRUE(staff.WarningShown());
    EXPECT_TRUE(bubble->activeSelf());
    _world->StepSeconds(0.5);
    staff.ClearStack();
    // Hiding is given half a second of frames, unlike showing, which is checked at once.
    _world->StepSeconds(0.5);
    EXPECT_FALSE(bubble->activeSelf());
}

}  // namespace
