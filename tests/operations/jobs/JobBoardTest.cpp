/*
 * Checks the boards on which spots post work and the registries in which dispensers and machines
 * are found. Spots built from JSON post and remove their own jobs as they are reset, requested,
 * emptied or fulfilled, and the tests compare the boards' live lists after each step. A claim is a
 * reference set on the job itself; the board then passes over that job but keeps it listed.
 * Searches return false and clear the output pointer when nothing fits.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "operations/jobs/JobBoards.h"
#include "operations/jobs/SupplyRegistries.h"
#include "operations/spots/SupplyDispenser.h"
#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyRequestSpot.h"
#include "operations/spots/SupplyTransformator.h"
#include "tests/operations/SpotsJson.h"
#include "tests/support/TestWorld.h"

using namespace operations_test;

namespace {

struct JobBoard : OperationsWorld {
    // The random source is shared by the whole process, so it is cleared here to keep a seeded one
    // from reaching the next test.
    ~JobBoard() override { engine::Random::SetSource(nullptr); }
    // Both lists are returned by reference, so a test sees later changes and can claim a job in
    // place.
    std::vector<DirtySpotJob*>& DirtyJobs() { return DirtySpotsManager::Board()->Registered(); }
    std::vector<SupplyRequestJob*>& RequestJobs() { return SupplyRequestManager::Board()->Registered(); }
};

TEST_F(JobBoard, ARandomUnclaimedJobIsGivenAndClaimedOnesNever) {
    // A fixed seed makes the draws below the same in each run.
    engine::Random::SetSource(std::make_shared<engine::SeededRandom>(7));
    Build("[" + ProvidingJson("a", kUsedTowel, 1) + ", " + ProvidingJson("b", kUsedTowel, 1) + ", " +
          ProvidingJson("c", kEmptyPlate, 1) + "]");
    for (const char* name : {"a", "b", "c"}) Get<SupplyProvidingSpot>(name).ResetSpot();
    ASSERT_EQ(DirtyJobs().size(), 3u);
    DirtySpotsManager& board = *DirtySpotsManager::Board();
    // Jobs are listed in the order the spots were reset, so index 1 is the job of "b".
    DirtyJobs()[1]->AssistantCleaner.Reset(&Object("a").transform());  // claimed by somebody

    std::set<engine::Component*> given;
    // Asking for a job does not claim it, so the same one can come up again. Forty draws between
    // two open jobs are plenty for both to turn up.
    for (int i = 0; i < 40; ++i) {
        DirtySpotJob* job = nullptr;
        ASSERT_TRUE(board.TryGetJob(job));
        EXPECT_FALSE(job->IsClaimed());
        given.insert(job->Spot());
    }
    EXPECT_EQ(given, (std::set<engine::Component*>{&Get<SupplyProvidingSpot>("a"), &Get<SupplyProvidingSpot>("c")}));

    for (DirtySpotJob* job : DirtyJobs()) job->AssistantCleaner.Reset(&Object("a").transform());
    // Starts out pointing at a real job, so the null check below shows that a failed search clears
    // it.
    DirtySpotJob* none = DirtyJobs()[0];
    EXPECT_FALSE(board.HasUnocupiedJob());
    EXPECT_FALSE(board.TryGetJob(none));
    EXPECT_EQ(none, nullptr);
}

// A spot posting again while its job is listed keeps that job, claim and all;
// emptying or fulfilling it takes the listed job down.
TEST_F(JobBoard, EachSpotHasOneListedJobWhateverItPostsAgain) {
    Build("[" + ProvidingJson("bed", kUsedTowel, 1) + ", " + RequestJson("room", kTowel, 1, 0) + "]");
    auto& bed = Get<SupplyProvidingSpot>("bed");
    bed.ResetSpot();
    DirtySpotJob* posted = bed.Job();
    // Claimed before the second reset, so a job that was replaced or wiped by posting again would
    // show up.
    posted->AssistantCleaner.Reset(&bed);
    bed.ResetSpot();
    EXPECT_EQ(DirtyJobs(), (std::vector<DirtySpotJob*>{posted}));
    EXPECT_EQ(bed.Job(), posted);
    StaffBase& staff = Carrier("player", "Staff_Player", 5);
    // Each call hands over one item and the bed holds two, so the job outlives the first call and
    // goes with the second.
    bed.ProvideSupply(staff);
    EXPECT_EQ(DirtyJobs().size(), 1u) << "one of two items is left";
    bed.ProvideSupply(staff);
    EXPECT_TRUE(DirtyJobs().empty());

    auto& room = Get<SupplyRequestSpot>("room");
    room.Request();
    SupplyRequestJob* first = room.RequestJob();
    room.Request();
    EXPECT_EQ(RequestJobs(), (std::vector<SupplyRequestJob*>{first}));
    Give(staff, kTowel);
    room.ReceiveSupply(staff);
    EXPECT_TRUE(room.RequestFullfilled());
    EXPECT_TRUE(RequestJobs().empty()) << "no job is left for a preparer to claim at a closed spot";
    // The fulfilled request took its job with it, so this one has to post afresh and must not
    // carry over an old claim.
    room.Request();
    ASSERT_EQ(RequestJobs().size(), 1u);
    EXPECT_FALSE(RequestJobs()[0]->IsClaimed()) << "a new request is a new job";

    // Registration is switched off while a job is listed: finishing the request then leaves that
    // job where it is.
    room.SetRegister(false);
    room.FinishRequest();
    EXPECT_EQ(RequestJobs().size(), 1u) << "a spot that does not register leaves the board alone";
}

TEST_F(JobBoard, JobsAreNotPostedByThemselvesAndARequestJobHasNoPlace) {
    testing_support::LogCapture log;
    Build("[" + RequestJson("room", kTowel, 1, 0) + "]");
    // Made directly instead of by the spot, so the board knows nothing of it. Registering it by
    // hand logs an error and adds nothing.
    SupplyRequestJob job(Get<SupplyRequestSpot>("room"));
    job.Register();
    job.Deregister();
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"Call Managers Registration instead", "Call Managers Registration instead"}));
    EXPECT_THROW(job.Transform(), std::logic_error);
    EXPECT_TRUE(RequestJobs().empty());
}

TEST_F(JobBoard, TheFirstRegisteredDispenserAndMachineOfAKindWin) {
    // "shelf" and "spare" offer the same kind, so the order in the description decides which is
    // found first.
    Build("[" + DispenserJson("shelf", kTowel, 5, 5) + ", " + DispenserJson("spare", kTowel, 5, 5) + ", " +
          TransformatorJson("washer", kUsedTowel, kFoodPlate, 5, 0, 1) + "]");
    SupplyDispenser* dispenser = nullptr;
    ASSERT_TRUE(DispenserManager::Board()->TryGetDispenser(kTowel, dispenser));
    EXPECT_EQ(dispenser, &Get<SupplyDispenser>("shelf"));
    // The pointer still holds the shelf from the search before; a kind nobody offers has to reset
    // it to null.
    EXPECT_FALSE(DispenserManager::Board()->TryGetDispenser(kEmptyPlate, dispenser));
    EXPECT_EQ(dispenser, nullptr);

    // Disabling takes the shelf off the list, and the next dispenser of the same kind moves up.
    Get<SupplyDispenser>("shelf").SetEnabled(false);
    ASSERT_TRUE(DispenserManager::Board()->TryGetDispenser(kTowel, dispenser));
    EXPECT_EQ(dispenser, &Get<SupplyDispenser>("spare")) << "a disabled dispenser is not listed";

    SupplyTransformator* machine = nullptr;
    EXPECT_TRUE(TransformatorManager::Board()->TryGetTransformator(kUsedTowel, machine));
    EXPECT_EQ(machine, &Get<SupplyTransformator>("washer"));
    // The washer turns used towels into food plates, so a search for its product must find
    // nothing.
    EXPECT_FALSE(TransformatorManager::Board()->TryGetTransformator(kFoodPlate, machine)) << "found by what it takes in";
}

}  // namespace
