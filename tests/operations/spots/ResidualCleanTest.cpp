#include <gtest/gtest.h>

#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyRequestCleaner.h"
#include "operations/spots/SupplyRequestSpot.h"
#include "tests/operations/SpotsJson.h"

using namespace operations_test;

namespace {

// Stands in for a room: its garbage event, raised by hand.
class FakeRoom : public engine::Behaviour, public IActivityGarbageHolder {
public:
    engine::Event<>& OnGarbageShouldClear() override { return _clear; }
    static void Reflect(engine::TypeBuilder<FakeRoom>& t) { t.Implements("IActivityGarbageHolder"); }

private:
    engine::Event<> _clear;
};

struct ResidualClean : OperationsWorld {
    ResidualClean() {
        engine::TypeRegistry::Instance().Add<FakeRoom>("FakeRoom");
        Build(R"([{"id": "room", "name": "Room", "components": [{"type": "FakeRoom"}, {"type": "SupplyRequestCleaner"}],
            "children": [)" +
              RequestJson("towels", kTowel, 2, 0) + ", " + ProvidingJson("bed", kUsedTowel, 1) + "]}]");
        room = &Get<FakeRoom>("Room");
        staff = &Carrier("player", "Staff_Player", 5);
    }
    FakeRoom* room;
    StaffBase* staff;
};

// Delivered towels go back to the pool, not into destruction, so the
// pool never hands out a destroyed item; what the dirty spot put out stays.
TEST_F(ResidualClean, DeliveredItemsGoBackToThePoolAndTheDirtySpotsItemsStay) {
    auto& towels = Get<SupplyRequestSpot>("towels");
    towels.Request();
    Give(*staff, kTowel);
    Give(*staff, kTowel);
    towels.ReceiveSupply(*staff);
    towels.ReceiveSupply(*staff);
    tw.StepSeconds(0.5);
    ASSERT_TRUE(towels.RequestFullfilled());
    std::vector<SupplyObject*> delivered = towels.Pile()->GetObjectList();
    ASSERT_EQ(delivered.size(), 2u);

    auto& bed = Get<SupplyProvidingSpot>("bed");
    MakeActivityDirty(room->OnGarbageShouldClear(), {&bed});
    tw.Step();
    EXPECT_EQ(towels.Pile()->ObjectCount(), 0);
    ASSERT_EQ(bed.Pile()->ObjectCount(), 1) << "the reset after the clear put out its used towel";
    SupplyObject* putOut = bed.Pile()->GetObjectList()[0];
    for (SupplyObject* item : delivered) {
        EXPECT_FALSE(item->gameObject().IsMarkedForDestroy());
        // Back in the pool, or already taken out again by the reset.
        EXPECT_TRUE(!item->SupplySpecification() || item == putOut);
    }
    EXPECT_FALSE(bed.Pile()->GetObjectList()[0]->gameObject().IsMarkedForDestroy());

    // A clear raised while the dirty spot holds items leaves them be, and the next request starts clean.
    room->OnGarbageShouldClear().Raise();
    tw.Step();
    EXPECT_EQ(bed.Pile()->ObjectCount(), 1);
    towels.Request();
    for (int i = 0; i < 4; ++i) EXPECT_NE(SupplyFactory::Create(kTowel, {0, 0, 0}), nullptr);
}

TEST_F(ResidualClean, TurningDirtyClearsBeforeTheDirtySpotsPutOutTheirItems) {
    std::vector<std::string> order;
    room->OnGarbageShouldClear().Subscribe([&] { order.push_back("clear"); });
    auto& bed = Get<SupplyProvidingSpot>("bed");
    bed.OnActivate().Subscribe([&] { order.push_back("reset"); });
    MakeActivityDirty(room->OnGarbageShouldClear(), {&bed, nullptr});
    EXPECT_EQ(order, (std::vector<std::string>{"clear", "reset"}));
}

TEST_F(ResidualClean, AnItemBelowTheRoomThatNoPileHoldsIsDestroyed) {
    SupplyObject* dropped = SupplyFactory::Create(kTowel, {0, 0, 0});
    dropped->Transform().SetParent(&room->transform(), true);
    room->OnGarbageShouldClear().Raise();
    EXPECT_TRUE(dropped->gameObject().IsMarkedForDestroy());
    tw.Step();
    EXPECT_NE(SupplyFactory::Create(), nullptr) << "the pool passes over the destroyed item";
}

}  // namespace
