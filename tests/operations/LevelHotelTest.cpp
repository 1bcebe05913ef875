// Level 1's hotel left to run by itself for ten minutes: two rooms, one
// seat, a cleaner and a preparer, and the player standing in the reception
// zone as the one who serves there. Every customer goes the whole way in
// order, rooms and the seat turn dirty and clean again without the player,
// nobody stands still for long, and no coin is lost on the way.
#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include <cstdlib>
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "operations/activities/Room.h"
#include "operations/activities/TableSpot.h"
#include "operations/assistants/AssistantCleaner.h"
#include "operations/assistants/AssistantPreparer.h"
#include "operations/customers/Customer.h"
#include "operations/customers/CustomerSpawner.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/resources/Resource.h"
#include "player/stacks/ResourceStacks.h"
#include "tests/support/game/GameBoot.h"
#include "world/unlockables/UnlockableManager.h"

namespace {

constexpr const char* kMarket = "4401d41a-a1fd-41f8-876f-f8a790b18f69";  // opens the hotel with room 1
constexpr const char* kRoom2 = "14cc2dd4-4357-4b1a-86c3-4659f434e1df";
constexpr const char* kCleaner = "6d20f342-1db0-4a51-b0fc-0e609b843ddc";
constexpr const char* kPreparer = "8fc9b498-eccb-4e26-9bc7-3ff30f1c88b8";

constexpr float kFrame = 1.0f / 60.0f;
// Nobody stands still longer: a customer waits for the one ahead of it to be
// served (a room cleaned and prepared again, the seat freed), an assistant
// for work.
constexpr double kLongestStep = 120;

const std::vector<std::string> kLife = {"CustomerHotelEnterState", "CustomerRoomState", "CustomerRestaurantEnterState",
                                        "CustomerTableState", "CustomerExitState"};

// What one customer did, as seen frame by frame.
struct Visit {
    engine::Ref<Customer> customer;
    std::vector<std::string> steps;
    double spawnedAt = 0, lastChange = 0;  // a new step, or a move up the line
    glm::vec3 position{0};
    bool paidReception = false, paidTable = false;
};

// A room's or seat's state changes, counted.
struct Cycles {
    std::string state;
    int dirty = 0, cleanAgain = 0;
};

// An assistant's last state and position, and when either last changed.
struct Worker {
    explicit Worker(std::string who) : name(std::move(who)) {}
    std::string name, state;
    AssistantBase* assistant = nullptr;
    glm::vec3 position{0};
    double lastChange = 0;
};

class LevelHotel : public testing_support::GameBoot {
protected:
    template <class T> T& Only(const char* what) {
        const std::vector<T*> found = engine::FindObjectsOfType<T>();
        if (found.size() != 1) throw std::runtime_error(std::string("level 1 has ") + std::to_string(found.size()) + " " + what);
        return *found.front();
    }
    engine::GameObject& Named(const char* name) {
        engine::GameObject* go = _world->world().FindGameObject(name);
        if (!go) throw std::runtime_error(std::string("level 1 has no ") + name);
        return *go;
    }
    engine::GameObject& Player() { return *_world->world().FindGameObjectsWithTag("Player").front(); }
    static int Worth(const MultiColumnResourceStack& pile) {
        int sum = 0;
        for (const ResourceObject* coin : pile.GetObjectList()) sum += coin->Value();
        return sum;
    }

    // One frame, then what changed in it.
    void Step() {
        _world->Step(1, kFrame);
        _now += kFrame;
        for (Customer* customer : engine::FindObjectsOfType<Customer>()) {
            auto it = std::find_if(_visits.begin(), _visits.end(), [&](const Visit& v) { return v.customer.get() == customer; });
            if (it == _visits.end()) {
                Visit visit;
                visit.customer.Reset(customer);
                visit.spawnedAt = visit.lastChange = _now;
                _visits.push_back(std::move(visit));
                it = std::prev(_visits.end());
            }
            const std::string state = customer->CurrentStateName();
            if (!state.empty() && (it->steps.empty() || it->steps.back() != state)) {
                it->steps.push_back(state);
                it->lastChange = _now;
            }
            if (const glm::vec3 at = customer->transform().position(); glm::distance(at, it->position) > 0.3f) {
                it->position = at;
                it->lastChange = _now;
            }
            if (customer->PaidInReception() && !it->paidReception) {
                it->paidReception = true;
                _receptionOrder.push_back(static_cast<int>(it - _visits.begin()));
            }
            if (customer->ReadyToExitTable()) it->paidTable = true;
        }
        auto watch = [&](CustomerActivityBase& activity, const char* dirtyState, const char* cleanState) {
            Cycles& c = _cycles[&activity];
            const std::string state = activity.CurrentStateName();
            if (state == c.state) return;
            if (state == dirtyState) ++c.dirty;
            if (c.state == dirtyState && state == cleanState) ++c.cleanAgain;
            c.state = state;
        };
        for (Room* room : _rooms) watch(*room, "RoomDirtyState", "RoomUnreadyState");
        watch(*_seat, "TableSpotDirtyState", "TableSpotReadyState");
        for (Worker& w : _workers) {
            AssistantBase* assistant = w.assistant;
            const auto* node = assistant->StateMachine().CurrentNode();
            const std::string state = node ? typeid(node->State()).name() : "";
            const glm::vec3 at = assistant->transform().position();
            if (state != w.state || glm::distance(at, w.position) > 0.05f) w.lastChange = _now;
            w.state = state;
            w.position = at;
        }
    }
    void StepSeconds(double seconds) {
        for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) Step();
    }
    int Left() const {
        return static_cast<int>(std::count_if(_visits.begin(), _visits.end(), [](const Visit& v) { return !v.customer; }));
    }

    double _now = 0;
    std::vector<Visit> _visits;
    std::vector<int> _receptionOrder;
    std::vector<Room*> _rooms;
    TableSpot* _seat = nullptr;
    std::map<CustomerActivityBase*, Cycles> _cycles;
    std::vector<Worker> _workers{Worker("Cleaner"), Worker("Preparer")};

    // Rooms and seats are handed out at random: seeded, a failure replays
    // exactly; HOTEL_SEED=N plays another seed.
    static int TestSeed() {
        const char* seed = std::getenv("HOTEL_SEED");
        return seed ? std::atoi(seed) : 7;
    }
    void SetUp() override { engine::Random::SetSource(std::make_shared<engine::SeededRandom>(TestSeed())); }
    void TearDown() override { engine::Random::SetSource(nullptr); }  // the next test draws its own seed
};

TEST_F(LevelHotel, TwoRoomsOneSeatAndTwoAssistantsServeEveryCustomerForTenMinutes) {
    Boot();
    PlayUntil("S_Level_1");
    Named("Rewarded Pickups").SetActive(false);  // no offer panel stops the clock
    for (const char* guid : {kMarket, kRoom2, kCleaner, kPreparer}) UnlockableManager::UnlockObject(guid);
    _world->Step();
    _rooms = engine::FindObjectsOfType<Room>();
    ASSERT_EQ(_rooms.size(), 2u);
    std::vector<TableSpot*> seats = engine::FindObjectsOfType<TableSpot>();
    ASSERT_EQ(seats.size(), 4u);
    for (size_t i = 1; i < seats.size(); ++i) seats[i]->gameObject().SetActive(false);
    _seat = seats.front();
    for (Worker& w : _workers) w.assistant = Named(w.name.c_str()).GetComponent<AssistantBase>();
    auto& receptionPile = *Named("Reception Money Pile").GetComponent<MultiColumnResourceStack>();
    auto& tablePile = *Named("Table Money Pile").GetComponent<MultiColumnResourceStack>();
    const Resource& coins = _world->scenes().assets().Load<Resource>("assets/resources/Coins.json");
    const int walletBefore = coins.Amount();
    const glm::vec3 zone = Named("Reception Zone").transform().position();
    Player().transform().SetPosition(zone);

    for (int minute = 1; minute <= 10; ++minute) {
        StepSeconds(60);
        if (minute == 5) {  // the player collects both piles once and goes back to serve
            Player().transform().SetPosition(receptionPile.transform().position());
            StepSeconds(2);
            Player().transform().SetPosition(tablePile.transform().position());
            StepSeconds(2);
            Player().transform().SetPosition(zone);
        }
        for (const Visit& v : _visits) {
            if (!v.customer) continue;
            EXPECT_LT(_now - v.lastChange, kLongestStep)
                << "a customer has stood still in " << v.steps.back() << " since " << v.lastChange << " s (minute " << minute << ")";
        }
        for (const Worker& w : _workers)
            EXPECT_LT(_now - w.lastChange, kLongestStep) << w.name << " has not moved since " << w.lastChange << " s";
    }
    const int leftInTenMinutes = Left();
    EXPECT_GE(leftInTenMinutes, 10) << "customers served in ten minutes, one seat at a time";

    // Nobody new comes; everyone inside still gets out. Those who paid at
    // the reception wait for the one seat, a meal and a clean plate each:
    // a long line takes minutes.
    Named("Hotel Line").GetComponent<CustomerSpawner>()->SetEnabled(false);
    for (int i = 0; i < 20 * 60 * 60 && Left() < static_cast<int>(_visits.size()); ++i) Step();
    EXPECT_EQ(Left(), static_cast<int>(_visits.size())) << "customers still inside after the doors closed";
    for (size_t i = 0; i < _visits.size(); ++i) {
        SCOPED_TRACE("customer " + std::to_string(i));
        EXPECT_EQ(_visits[i].steps, kLife) << "its whole life, in order";
        EXPECT_TRUE(_visits[i].paidReception && _visits[i].paidTable);
    }
    for (size_t i = 0; i < _receptionOrder.size(); ++i) EXPECT_EQ(_receptionOrder[i], static_cast<int>(i)) << "paid out of turn";
    for (const auto& [activity, c] : _cycles) {
        SCOPED_TRACE(activity->gameObject().name());
        EXPECT_GE(c.dirty, 3);
        EXPECT_GE(c.cleanAgain, c.dirty - 1) << "cleaned again without the player";
    }

    _world->StepSeconds(1, kFrame);  // the last coins land
    const int paid = static_cast<int>(_visits.size()) * 40;  // 20 at the reception, 20 at the table
    const int collected = coins.Amount() - walletBefore;
    EXPECT_GT(collected, 0);
    EXPECT_EQ(paid, Worth(receptionPile) + Worth(tablePile) + collected);
    EXPECT_THAT(_log.errors(), testing::IsEmpty());
}

}  // namespace
