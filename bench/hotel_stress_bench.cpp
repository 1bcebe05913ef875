// Cost of the game logic of one frame (everything but drawing) of a very busy
// level 1: the main road's 50 pay spots taking at once (about 1,000 coins in
// the air) and, east of it, a hotel district built here: 100 rooms, 100
// seats at 25 tables, 300 customers queueing at one reception, staying and
// then waiting in a restaurant line whose food counter stays empty, and the
// hotel's assistants. Reported per frame: the time, the operator new calls
// of this binary, and the share of the navigation crowd, the physics step
// with its trigger pairs, and the tweens. The baseline is the plainest loop
// doing the same kinds of work (jump arcs for the coins, straight walks for
// the walkers, box tests of every walker against every zone); the ratio is
// the frame over it.
#include <cxxabi.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bench/support/LevelOneBench.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "operations/activities/Room.h"
#include "operations/activities/TableSpot.h"
#include "operations/customers/Customer.h"
#include "operations/customers/CustomerManager.h"
#include "operations/spots/SupplyRequestSpot.h"
#include "player/payspots/GenericResourceObjectCollector.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/resources/Resource.h"

// ---- every operator new of this binary, counted ------------------------------------

namespace {
std::atomic<long long> g_allocations{0};
void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Thread CPU time: the machine is shared, and a frame preempted by another
// process would count that process's time.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec));
    }
};
using bench_support::kFrame;
constexpr int kPaySpots = 50;
constexpr int kRooms = 100;
constexpr int kTables = 25;
constexpr int kSeatsPerTable = 4;
constexpr int kCustomers = 300;
constexpr float kDistrictX = 140.0f;  // east of the main road, on ground of its own
constexpr int kWarmupFrames = 3000;
constexpr float kWarmupFrame = 0.1f;
constexpr int kMeasuredFrames = 600;

std::string Num(float v) { return std::to_string(v); }
std::string Vec(float x, float y, float z) { return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]"; }

// ---- the plainest equivalent work ---------------------------------------------------

struct PlainJump {
    engine::Transform* target;
    glm::vec3 from, to;
    float time;
};
struct PlainWalker {
    engine::Transform* target;
    glm::vec3 a, b;
    bool towardB;
    float timer;
};
struct PlainZone {
    glm::vec3 min, max;
    int inside;
};

struct PlainWork {
    std::vector<PlainJump> jumps;
    std::vector<PlainWalker> walkers;
    std::vector<PlainZone> zones;

    void Step() {
        for (PlainJump& j : jumps) {
            j.time += kFrame;
            if (j.time >= 1.0f) j.time -= 1.0f;
            const float p = j.time;
            glm::vec3 at = glm::mix(j.from, j.to, p);
            at.y += 4.0f * p * (1.0f - p);
            j.target->SetLocalPosition(at);
            j.target->SetLocalRotation(glm::angleAxis(p * 6.2831853f, glm::vec3(0, 1, 0)));
        }
        for (PlainWalker& w : walkers) {
            w.timer -= kFrame;
            const glm::vec3 goal = w.towardB ? w.b : w.a;
            const glm::vec3 at = w.target->localPosition();
            const glm::vec3 d = goal - at;
            const float left = glm::length(d);
            const float step = 3.0f * kFrame;
            if (left <= step) {
                w.target->SetLocalPosition(goal);
                w.towardB = !w.towardB;
            } else {
                w.target->SetLocalPosition(at + d * (step / left));
                w.target->SetLocalRotation(glm::quatLookAtLH(d / left, glm::vec3(0, 1, 0)));
            }
        }
        for (PlainZone& z : zones) {
            z.inside = 0;
            for (const PlainWalker& w : walkers) {
                const glm::vec3 p = w.target->localPosition();
                z.inside += p.x >= z.min.x && p.x <= z.max.x && p.z >= z.min.z && p.z <= z.max.z ? 1 : 0;
            }
        }
    }
};

PlainWork MakePlainWork(int walkers, int zones) {
    PlainWork work;
    for (int i = 0; i < 1000; ++i) {
        engine::Transform& t = engine::GameObject::Create("Plain Coin").transform();
        work.jumps.push_back({&t, {0, 0, 0}, {1, 0, 2}, static_cast<float>(i) / 1000.0f});
    }
    for (int i = 0; i < walkers; ++i) {
        engine::Transform& t = engine::GameObject::Create("Plain Walker").transform();
        const glm::vec3 a(-300.0f + static_cast<float>(i % 20), 0, static_cast<float>(i / 20));
        t.SetLocalPosition(a);
        work.walkers.push_back({&t, a, a + glm::vec3(10, 0, 5), true, 5.0f});
    }
    for (int i = 0; i < zones; ++i) {
        const glm::vec3 c(-300.0f + static_cast<float>(i % 10) * 3.0f, 0, static_cast<float>(i / 10) * 3.0f);
        work.zones.push_back({c - glm::vec3(1), c + glm::vec3(1), 0});
    }
    return work;
}

// ---- the level --------------------------------------------------------------------------

engine::GameObject& Build(const std::string& json, const char* what) {
    engine::BuildOptions options;
    options.file = std::string("hotel bench ") + what;
    return *engine::BuildObjects(engine::Json::parse(json), options).front();
}

// ---- the hotel district, as level files describe its pieces ------------------------------

// {"State": s, "Type": t}: towels are type 1, plates 2 and 3 (SupplyTypes).
std::string Spec(int state, int type) {
    return R"({"State": )" + std::to_string(state) + R"(, "Type": )" + std::to_string(type) + "}";
}
std::string Pile(float flight = 0.2f) {
    return R"({"type": "SupplyResourceStack_Single", "fields": {"_receiveAnimationSettings": {"TravelType": 1, "Duration": )" +
           Num(flight) + R"(, "RotationDuration": )" + Num(flight) + "}}}";
}
std::string Point(const std::string& id) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "SupplyActionPoint"}]})";
}
// A spot of `type` (SupplyRequestSpot or SupplyProvidingSpot) with its action point and pile.
std::string Spot(const std::string& id, const std::string& type, const std::string& fields, const glm::vec3& at) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + Vec(at.x, at.y, at.z) +
           R"(, "components": [{"type": ")" + type + R"(", "fields": {)" + fields + R"(, "_actionPoint": {"ref": ")" + id +
           R"(Point"}, "_stack": {"ref": ")" + id + R"(Pile"}}}], "children": [)" + Point(id + "Point") + R"(, {"id": ")" + id +
           R"(Pile", "name": "Pile", "components": [)" + Pile() + "]}]}";
}
std::string MoneyPile(const std::string& id, const glm::vec3& at) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + Vec(at.x, at.y, at.z) + R"(, "components": [
        {"type": "MultiColumnResourceStack", "fields": {"_xRows": 3, "_zRows": 3, "_visibleCapacity": 27,
          "_receiveAnimationSettings": {"TravelType": 0, "Duration": 0.3, "RotationDuration": 0.3}}}]})";
}

std::string RoomJson(int i, const glm::vec3& at) {
    const std::string id = "room" + std::to_string(i);
    return R"({"id": ")" + id + R"(", "name": "Bench Room", "position": )" + Vec(at.x, at.y, at.z) + R"(, "components": [
        {"type": "Room", "fields": {"_activityPoint": {"ref": ")" + id + R"(Bed"}, "_exitPoint": {"ref": ")" + id + R"(Exit"}}},
        {"type": "SupplyRequestCleaner"}], "children": [
        {"id": ")" + id + R"(Bed", "name": "Activity Point", "position": [0.5, 0, 0.5]},
        {"id": ")" + id + R"(Exit", "name": "Exit Point", "position": [0, 0, 2.5]},
        )" + Spot(id + "Towels", "SupplyRequestSpot", R"("_requestAmount": 1, "_supplyDealingType": 0, "_supplyRequest": )" + Spec(1, 1),
                  {1.2f, 0, -1}) + ",\n" +
           Spot(id + "Used", "SupplyProvidingSpot", R"("_provideAmount": 1, "_supplySpecification": )" + Spec(2, 1), {1.2f, 0, 1}) +
           "]}";
}

std::string TableJson(int t, const glm::vec3& at) {
    const std::string id = "table" + std::to_string(t);
    std::string seats;
    for (int s = 0; s < kSeatsPerTable; ++s) {
        const std::string seat = id + "Seat" + std::to_string(s);
        const glm::vec3 offset(s % 2 == 0 ? -1.2f : 1.2f, 0, s < 2 ? -0.8f : 0.8f);
        seats += R"(, {"id": ")" + seat + R"(", "name": "Bench Seat", "position": )" + Vec(offset.x, 0, offset.z) +
                 R"(, "components": [{"type": "TableSpot"}, {"type": "SupplyRequestCleaner"}], "children": [)" +
                 Spot(seat + "Plate", "SupplyProvidingSpot", R"("_provideAmount": 1, "_supplySpecification": )" + Spec(2, 3),
                      {0, 0, 0.5f}) +
                 "]}";
    }
    return R"({"id": ")" + id + R"(", "name": "Bench Table", "position": )" + Vec(at.x, at.y, at.z) +
           R"(, "components": [{"type": "Table", "fields": {"_moneyStack": {"ref": ")" + id + R"(Money"}}}], "children": [)" +
           MoneyPile(id + "Money", {0, 0, -2.0f}) + seats + "]}";
}

// A line snaking back and forth in rows 4 apart from its front at `front`.
std::string SnakeAnchors(const glm::vec3& front, int rows, float rowLength) {
    std::string anchors;
    for (int r = 0; r < rows; ++r) {
        const float z = front.z + static_cast<float>(r) * 4.0f;
        const float x0 = r % 2 == 0 ? front.x : front.x + rowLength;
        const float x1 = r % 2 == 0 ? front.x + rowLength : front.x;
        anchors += (anchors.empty() ? "" : ", ") + Vec(x0, 0, z) + ", " + Vec(x1, 0, z);
    }
    return "[" + anchors + "]";
}

std::string CustomerJson(int i, const glm::vec3& at, float stay) {
    const std::string id = "customer" + std::to_string(i);
    return R"({"id": ")" + id + R"(", "name": "Bench Customer", "position": )" + Vec(at.x, at.y, at.z) + R"(, "components": [
        {"type": "NavMeshAgent", "fields": {"speed": 3, "acceleration": 20, "stoppingDistance": 0.1, "radius": 0.3,
          "height": 1.8, "updateRotation": false}},
        {"type": "CharacterControllerDestination", "fields": {"_agent": {"ref": ")" + id +
           R"("}, "_rotationUpdater": 1, "_baseMoveSpeed": {"_useValue": true, "_value": 3}}},
        {"type": "CustomerQueueMember", "fields": {"_characterController": {"ref": ")" + id + R"("}, "_customer": {"ref": ")" +
           id + R"("}}},
        {"type": "Customer", "fields": {"_stayTimeInRoom": )" + Num(stay) + R"(, "_characterController": {"ref": ")" + id +
           R"("}, "_queueMember": {"ref": ")" + id + R"("}, "_moneyDropPosition": {"ref": ")" + id + R"(Drop"}, "_stack": {"ref": ")" +
           id + R"(Carried"}}}],
        "children": [{"id": ")" + id + R"(Drop", "name": "Drop", "position": [0, 1, 0]},
                     {"id": ")" + id + R"(Carried", "name": "Carried", "position": [0, 1, 0], "components": [)" + Pile() + "]}]}";
}

struct District {
    std::vector<Room*> rooms;
    std::vector<TableSpot*> seats;
    std::vector<engine::Ref<Customer>> customers;
};

District BuildDistrict() {
    District d;
    const float x = kDistrictX;
    // Ground of its own, baked into the level's mesh with the rest.
    Build(R"([{"name": "Hotel District Ground", "position": )" + Vec(x, -0.5f, 0) +
              R"(, "components": [{"type": "NavMeshSource", "fields": {"shape": 1, "size": [130, 1, 130]}}]}])",
          "ground");
    if (engine::FindObjectsOfType<CustomerManager>().empty())
        Build(R"([{"name": "Bench Customers", "components": [{"type": "CustomerManager", "fields": {"_exitPoint": {"ref": "benchExit"}}}]},
                  {"id": "benchExit", "name": "Bench Exit", "position": )" + Vec(x + 60, 0, -60) + "}]",
              "customer registry");

    // The reception fills its zone by itself every 0.2 s while a room is free.
    const glm::vec3 hotelFront(x - 50, 0, -50);
    Build("[" + MoneyPile("benchReceptionPile", hotelFront + glm::vec3(3, 0, -3)) + R"(,
        {"id": "benchZone", "name": "Bench Reception Zone", "position": )" + Vec(hotelFront.x, 0, hotelFront.z - 2) +
              R"(, "components": [{"type": "ActionPoint", "fields": {
          "_actionInterval": 0.2, "_withoutStaff": true, "_response": [{"target": "benchReception/ReceptionHotel", "method": "MakeCustomerAct"}]}}]},
        {"id": "benchReception", "name": "Bench Reception", "components": [{"type": "ReceptionHotel", "fields": {
          "_customerQueue": {"ref": "benchHotelLine"}, "_moneyStack": {"ref": "benchReceptionPile"}, "_actionPoint": {"ref": "benchZone"}}}]},
        {"id": "benchHotelLine", "name": "Bench Hotel Line", "components": [
          {"type": "SplinePath", "fields": {"path": {"anchors": )" + SnakeAnchors(hotelFront, 8, 40) + R"(}}},
          {"type": "CustomerQueueHotel", "fields": {"_queuePath": {"ref": "benchHotelLine"}, "_reception": {"ref": "benchReception"}}}]}])",
          "reception");

    // The restaurant's counter never gets a plate: its line only grows.
    const glm::vec3 restaurantFront(x - 50, 0, 10);
    Build(R"([{"id": "benchCounter", "name": "Bench Food Counter", "position": )" + Vec(restaurantFront.x, 0, restaurantFront.z - 3) +
              R"(, "components": [{"type": "SupplyDispenser", "fields": {"_capacity": 10, "_currentAmount": 0,
          "_supplySpecification": )" + Spec(1, 2) + R"(, "_supplyActionPoint": {"ref": "benchCounterPoint"}}}], "children": [)" +
              Point("benchCounterPoint") + R"(]},
        {"id": "benchStand", "name": "Bench Food Stand", "position": )" + Vec(restaurantFront.x, 0, restaurantFront.z - 1.5f) + R"(},
        {"id": "benchRestaurantLine", "name": "Bench Restaurant Line", "components": [
          {"type": "SplinePath", "fields": {"path": {"anchors": )" + SnakeAnchors(restaurantFront, 8, 40) + R"(}}},
          {"type": "CustomerQueueRestaurant", "fields": {"_queuePath": {"ref": "benchRestaurantLine"},
            "_foodStandPoint": {"ref": "benchStand"}, "_supplyDispenser": {"ref": "benchCounter"}}}]}])",
          "restaurant");

    for (int i = 0; i < kRooms; ++i) {
        engine::GameObject& room = Build("[" + RoomJson(i, {x + 5 + static_cast<float>(i % 10) * 5.5f, 0,
                                                            -55 + static_cast<float>(i / 10) * 5.5f}) + "]",
                                         "rooms");
        d.rooms.push_back(room.GetComponent<Room>());
    }
    for (int t = 0; t < kTables; ++t) {
        engine::GameObject& table = Build("[" + TableJson(t, {x + 5 + static_cast<float>(t % 5) * 6.0f, 0,
                                                              10 + static_cast<float>(t / 5) * 6.0f}) + "]",
                                          "tables");
        for (TableSpot* seat : table.GetComponentsInChildren<TableSpot>()) d.seats.push_back(seat);
    }
    return d;
}

void AddCustomers(District& d) {
    for (int i = 0; i < kCustomers; ++i) {
        // Two in three stay a short while and go on to the starved restaurant; the others keep their rooms.
        const float stay = i % 3 == 0 ? 100000.0f : 3.0f;
        const glm::vec3 at(kDistrictX - 10 + static_cast<float>(i % 20) * 1.2f, 0, -20 + static_cast<float>(i / 20) * 1.2f);
        engine::GameObject& go = Build("[" + CustomerJson(i, at, stay) + "]", "customers");
        d.customers.emplace_back(go.GetComponent<Customer>());
    }
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

void BM_HotelStressFrame(benchmark::State& state) {
    RegisterGameTypes();
    bench_support::LevelOne level("tycoon-hotel-bench", true);
    if (!level.coins) {
        state.SkipWithError("level 1 has no coins resource");
        return;
    }
    engine::Tween::SetCapacity(8192, 4096);
    level.Frames(60);
    level.coins->SetAmount(2000000000);
    std::vector<BasicResourceObjectCollector*> spots = bench_support::AddPayingSpots(kPaySpots);
    District district = BuildDistrict();
    for (engine::NavMeshSurface* surface : engine::FindObjectsOfType<engine::NavMeshSurface>()) surface->BuildNavMesh();
    level.Frames(2);
    // Every room starts with its towels in place.
    for (Room* room : district.rooms)
        for (SupplyRequestSpot* spot : room->gameObject().GetComponentsInChildren<SupplyRequestSpot>()) spot->FinishRequest();
    AddCustomers(district);
    // Five minutes of play in coarse frames: the rooms fill and the restaurant line grows.
    for (int i = 0; i < kWarmupFrames; ++i) level.engine.Step(kWarmupFrame);
    level.Frames(60);

    engine::Engine& engine = level.engine;
    PlainWork plain = MakePlainWork(kCustomers, kPaySpots + kRooms);
    Clock::duration frameTime{}, plainTime{};
    long long allocations = 0;
    std::vector<double> frameUsList;
    for (auto _ : state) {
        const long long a0 = g_allocations.load(std::memory_order_relaxed);
        const auto t0 = Clock::now();
        engine.Step(kFrame);
        const auto t1 = Clock::now();
        allocations += g_allocations.load(std::memory_order_relaxed) - a0;
        frameTime += t1 - t0;
        frameUsList.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    // The baseline on its own, so neither run evicts the other's data between frames.
    const auto p0 = Clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        plain.Step();
        benchmark::ClobberMemory();
    }
    plainTime = (Clock::now() - p0) * state.iterations() / kMeasuredFrames;
    const double frames = static_cast<double>(state.iterations());

    // The same frames again with the engine's timers on, for where the time goes.
    engine::FrameTimings& timings = engine.timings();
    timings.Reset();
    timings.enabled = true;
    const auto timed0 = Clock::now();
    level.Frames(kMeasuredFrames);
    const double timedFrameUs = std::chrono::duration<double, std::micro>(Clock::now() - timed0).count() / kMeasuredFrames;
    timings.enabled = false;
    const double timed = static_cast<double>(timings.frames);
    auto perFrameUs = [&](double seconds) { return seconds * 1e6 / timed; };

    int paying = 0;
    for (const BasicResourceObjectCollector* spot : spots) paying += spot->PendingValue() > 0 ? 1 : 0;
    int inFlight = 0;
    for (ResourceObject* coin : engine::FindObjectsOfType<ResourceObject>())
        inFlight += coin->AnimationHandler().IsAnimating() ? 1 : 0;
    int customers = 0;
    std::map<std::string, int> byState;
    for (const engine::Ref<Customer>& c : district.customers) {
        if (!c) continue;
        ++customers;
        ++byState[c->CurrentStateName()];
    }
    std::string states;
    for (const auto& [name, count] : byState) states += " " + name + "=" + std::to_string(count);
    int roomsOccupied = 0;
    for (const Room* room : district.rooms) roomsOccupied += room->IsOccupied() ? 1 : 0;

    const double frameUs = std::chrono::duration<double, std::micro>(frameTime).count() / frames;
    const double plainUs = std::chrono::duration<double, std::micro>(plainTime).count() / frames;
    state.counters["frame_us"] = frameUs;
    state.counters["baseline_us"] = plainUs;
    state.counters["ratio"] = frameUs / plainUs;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["crowd_us"] = perFrameUs(engine.ModuleSeconds<engine::NavMeshWorld>());
    state.counters["physics_triggers_us"] = perFrameUs(engine.ModuleSeconds<engine::PhysicsWorld>());
    state.counters["tweens_us"] = perFrameUs(engine.ModuleSeconds<engine::TweenManager>());
    state.counters["agents"] = static_cast<double>(engine.Module<engine::NavMeshWorld>().agentCount());
    state.counters["customers"] = customers;
    state.counters["coins_in_flight"] = inFlight;

    std::sort(frameUsList.begin(), frameUsList.end());
    std::printf("\nframe percentiles: 10%% %.0f, 50%% %.0f, 90%% %.0f, 99%% %.0f us\n", frameUsList[frameUsList.size() / 10],
                frameUsList[frameUsList.size() / 2], frameUsList[frameUsList.size() * 9 / 10], frameUsList[frameUsList.size() * 99 / 100]);
    std::printf("\nhotel stress frame: %.1f us game logic, baseline (plain loop) %.1f us, ratio %.1f, %.1f allocations a frame\n",
                frameUs, plainUs, frameUs / plainUs, static_cast<double>(allocations) / frames);
    std::printf("  %d customers (%s), %d of %d rooms occupied, %zu seats, %zu agents\n", customers, states.c_str(),
                roomsOccupied, kRooms, district.seats.size(), engine.Module<engine::NavMeshWorld>().agentCount());
    std::printf("  %d of %d pay spots taking, %d coins in flight, %zu tweens running (room for %zu)\n", paying, kPaySpots,
                inFlight, engine.Module<engine::TweenManager>().ActiveCount(), engine.Module<engine::TweenManager>().capacity());
    std::printf("  per frame, over %lld more frames with the engine's timers on (%.1f us a frame):\n", timings.frames,
                timedFrameUs);
    std::printf("    %-44s %8.1f us\n", "behaviours: fixed update", perFrameUs(timings.fixedUpdate));
    std::printf("    %-44s %8.1f us\n", "behaviours: update", perFrameUs(timings.update));
    std::printf("    %-44s %8.1f us\n", "routines", perFrameUs(timings.routines));
    std::printf("    %-44s %8.1f us\n", "behaviours: late update", perFrameUs(timings.lateUpdate));
    std::printf("    %-44s %8.1f us\n", "end-of-frame destruction", perFrameUs(timings.destroy));
    std::vector<std::pair<double, std::string>> modules;
    for (const auto& [module, seconds] : timings.modules) modules.emplace_back(seconds, Demangled(typeid(*module)));
    std::sort(modules.rbegin(), modules.rend());
    for (const auto& [seconds, name] : modules)
        if (perFrameUs(seconds) >= 0.5) std::printf("    %-44s %8.1f us\n", name.c_str(), perFrameUs(seconds));
}
BENCHMARK(BM_HotelStressFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace
