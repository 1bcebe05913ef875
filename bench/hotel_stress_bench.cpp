// Cost of the game logic of one frame (everything but drawing) of a very busy
// level 1: the main road's 50 pay spots taking at once (about 1,000 coins in
// the air) and, east of it, a hotel district built here from level 1's
// templates: 100 guest rooms, 25 tables of four seats, a laundry, 10
// cleaners and 10 preparers, and 300 customers queueing at one reception,
// staying and then waiting in a restaurant line whose food counter never
// gets a plate. Reported per frame: the time, the operator new calls
// of this binary, and the share of the navigation crowd, the physics step
// with its trigger pairs, and the tweens. The baseline is the plainest loop
// doing the same kinds of work (jump arcs for the coins, straight walks for
// the walkers, box tests of every walker against every zone); the ratio is
// the frame over it.
#include <cxxabi.h>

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
#include "bench/support/ThreadClock.h"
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
// Only ever grows; the benchmark reads it before and after a step and keeps the difference.
// Relaxed order is enough because no other data is published through it, and being atomic it stays
// exact when several threads allocate.
std::atomic<long long> g_allocations{0};
// A request for zero bytes becomes one byte, because malloc(0) may return null and that would be
// taken for a failure here. The count goes up before the attempt, so a failed request is counted
// too.
void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up: 100
// bytes at alignment 64 become (100 + 63) / 64 * 64 = 128, and 0 bytes count as 1 and become 64.
// The block can be given back with std::free like any other.
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

// These replace the global operators for the whole program. Each form of new ends in one of the
// two functions above, so it is counted once, and each matching delete must release with
// std::free. Changing the allocator on one side alone would break the other.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Callers of this form expect null instead of an exception, so the bad_alloc thrown by Allocate is
// caught here.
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
// Blocks from malloc and from aligned_alloc are both released by free, so all the delete forms can
// ignore the size and alignment they are given. Deleting null does nothing.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using Clock = bench_support::ThreadClock;
using bench_support::kFrame;
constexpr int kPaySpots = 50;
constexpr int kRooms = 100;
constexpr int kTables = 25;
constexpr int kCustomers = 300;
constexpr int kAssistants = 20;  // cleaners and preparers, one of each in turn
// The district's pieces, its assistants and its customers are all placed relative to this x, so
// changing it moves them together.
constexpr float kDistrictX = 140.0f;  // east of the main road, on ground of its own
constexpr int kWarmupFrames = 3000;
constexpr float kWarmupFrame = 0.1f;
// Sets the benchmark's iterations, the length of the baseline run and the length of the later pass
// with timers on.
constexpr int kMeasuredFrames = 600;

// std::to_string writes a float with six decimals and no exponent, so 0.2 becomes 0.200000, which
// can be pasted into JSON as it is.
std::string Num(float v) { return std::to_string(v); }
std::string Vec(float x, float y, float z) { return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]"; }

// ---- the plainest equivalent work ---------------------------------------------------

struct PlainJump {
    engine::Transform* target;
    glm::vec3 from, to;
    // Progress along the jump, kept below 1 by Step.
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
    // Walkers found in the box by the latest Step; it starts again from zero each time.
    int inside;
};

// The targets are transforms of real game objects, so the baseline pays for the same transform
// writes as the game does. The structs only point to them and do not own them.
struct PlainWork {
    std::vector<PlainJump> jumps;
    std::vector<PlainWalker> walkers;
    std::vector<PlainZone> zones;

    // Walkers move before the zones are tested, so the counts reflect this step's positions.
    void Step() {
        for (PlainJump& j : jumps) {
            j.time += kFrame;
            // Subtracting 1 instead of setting 0 keeps the remainder, so the coins keep the even
            // spacing in time they were given at the start.
            if (j.time >= 1.0f) j.time -= 1.0f;
            const float p = j.time;
            glm::vec3 at = glm::mix(j.from, j.to, p);
            // The arc is zero at both ends and reaches 1 in the middle: p = 0.5 gives 4 * 0.5 *
            // 0.5 = 1, and p = 0.25 gives 0.75.
            at.y += 4.0f * p * (1.0f - p);
            j.target->SetLocalPosition(at);
            // One full turn about the vertical axis per jump, so the rotation meets itself when p
            // wraps from 1 to 0.
            j.target->SetLocalRotation(glm::angleAxis(p * 6.2831853f, glm::vec3(0, 1, 0)));
        }
        for (PlainWalker& w : walkers) {
            w.timer -= kFrame;
            const glm::vec3 goal = w.towardB ? w.b : w.a;
            const glm::vec3 at = w.target->localPosition();
            const glm::vec3 d = goal - at;
            const float left = glm::length(d);
            // Three units a second.
            const float step = 3.0f * kFrame;
            // A walker closer than one step lands on its goal and turns round, so it can't
            // overshoot. This also covers a distance of zero, which would otherwise be a divisor
            // in the branch below.
            if (left <= step) {
                w.target->SetLocalPosition(goal);
                w.towardB = !w.towardB;
            } else {
                // The step / left factor shortens the remaining way to exactly one step; d / left
                // is the same direction at unit length, as the look rotation needs.
                w.target->SetLocalPosition(at + d * (step / left));
                w.target->SetLocalRotation(glm::quatLookAtLH(d / left, glm::vec3(0, 1, 0)));
            }
        }
        // Every zone is tested against every walker with no broad phase: 150 zones and 300 walkers
        // make 45,000 tests a step. Height is ignored and the borders count as inside.
        for (PlainZone& z : zones) {
            z.inside = 0;
            for (const PlainWalker& w : walkers) {
                const glm::vec3 p = w.target->localPosition();
                z.inside += p.x >= z.min.x && p.x <= z.max.x && p.z >= z.min.z && p.z <= z.max.z ? 1 : 0;
            }
        }
    }
};

// The objects are created in the current world, so this runs with the engine alive and its result
// must not be stepped after that world is gone.
PlainWork MakePlainWork(int walkers, int zones) {
    PlainWork work;
    for (int i = 0; i < 1000; ++i) {
        engine::Transform& t = engine::GameObject::Create("Plain Coin").transform();
        // All the coins share one path and differ only in progress: coin 250 starts at 0.25, so at
        // any moment they are spread evenly along the arc.
        work.jumps.push_back({&t, {0, 0, 0}, {1, 0, 2}, static_cast<float>(i) / 1000.0f});
    }
    for (int i = 0; i < walkers; ++i) {
        engine::Transform& t = engine::GameObject::Create("Plain Walker").transform();
        // Rows of 20, one unit apart, far from the district. Walker 27 starts at x = -300 + 7 =
        // -293, z = 1, and walks to a point 10 further in x and 5 in z.
        const glm::vec3 a(-300.0f + static_cast<float>(i % 20), 0, static_cast<float>(i / 20));
        t.SetLocalPosition(a);
        work.walkers.push_back({&t, a, a + glm::vec3(10, 0, 5), true, 5.0f});
    }
    for (int i = 0; i < zones; ++i) {
        // Rows of ten, 3 units apart, over ground the walkers also use. Zone 12 has its centre at
        // x = -294, z = 3, and its box reaches one unit to each side.
        const glm::vec3 c(-300.0f + static_cast<float>(i % 10) * 3.0f, 0, static_cast<float>(i / 10) * 3.0f);
        work.zones.push_back({c - glm::vec3(1), c + glm::vec3(1), 0});
    }
    return work;
}

// ---- the level --------------------------------------------------------------------------

engine::GameObject& Build(const std::string& json, const char* what) {
    // The JSON must be an array with at least one object, since front() has no meaning on an empty
    // result. When it holds several, only the first is returned.
    engine::BuildOptions options;
    options.file = std::string("hotel bench ") + what;
    return *engine::BuildObjects(engine::Json::parse(json), options).front();
}

// ---- the hotel district, as level files describe its pieces ------------------------------

// {"State": s, "Type": t}: plates are type 2 (SupplyTypes).
std::string SupplyKind(int state, int type) {
    return R"({"State": )" + std::to_string(state) + R"(, "Type": )" + std::to_string(type) + "}";
}
std::string Point(const std::string& id) {
    // The id doubles as the name, and it is what a "ref" elsewhere in the same JSON uses to find
    // the point.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "SupplyActionPoint"}]})";
}
std::string MoneyPile(const std::string& id, const glm::vec3& at) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + Vec(at.x, at.y, at.z) + R"(, "components": [
        {"type": "MultiColumnResourceStack", "fields": {"_xRows": 3, "_zRows": 3, "_visibleCapacity": 27,
          "_receiveAnimationSettings": {"TravelType": 0, "Duration": 0.3, "RotationDuration": 0.3}}}]})";
}

// Level 1's templates, placed as a level file places them.
std::string Instance(const std::string& id, const std::string& templatePath, const glm::vec3& at,
                     const std::string& more = "") {
    // The text in `more` is pasted in right after the position, so it must be empty or begin with
    // a comma.
    return R"({"id": ")" + id + R"(", "template": "templates/operations/)" + templatePath + R"(", "position": )" +
           Vec(at.x, at.y, at.z) + more + "}";
}

// A guest room open from the start: its unlock never hides it.
std::string RoomJson(int i, const glm::vec3& at) {
    return Instance("benchRoom" + std::to_string(i), "GuestRoom.json", at,
                    R"(, "overrides": [{"path": "Room", "type": "UnlockableObject", "fields": {"_activateSelf": false}}])");
}

std::string AssistantJson(int i, bool cleaner, const glm::vec3& at) {
    // The number makes the id unique, and the two refs below are built from it, so each assistant
    // is wired to the controller and staff components of its own instance.
    const std::string id = (cleaner ? "benchCleaner" : "benchPreparer") + std::to_string(i);
    const std::string type = cleaner ? "AssistantCleaner" : "AssistantPreparer";
    return Instance(id, "Assistant.json", at, R"(, "components": [{"type": ")" + type + R"(", "fields": {
        "_characterController": {"ref": ")" + id + R"(/CharacterControllerDestination"}, "_staff": {"ref": ")" + id +
                                                  R"(/Staff_Assistant"}}}])");
}

// A line snaking back and forth in rows 4 apart from its front at `front`.
std::string SnakeAnchors(const glm::vec3& front, int rows, float rowLength) {
    // Odd rows run backwards, so each row starts on the side where the last one ended. From a
    // front at (90, 0, -50) with length 40, row 0 goes from x 90 to 130 at z -50 and row 1 from
    // 130 back to 90 at z -46.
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
    return Instance("benchCustomer" + std::to_string(i), "Customer.json", at,
                    R"(, "overrides": [{"type": "Customer", "fields": {"_stayTimeInRoom": )" + Num(stay) + "}}]");
}

// What the benchmark needs again after building: rooms to prepare and count, seats to count,
// customers to sort by state. Customers are held through engine::Ref and tested before use; the
// room and seat pointers are used without a check.
struct District {
    std::vector<Room*> rooms;
    std::vector<TableSpot*> seats;
    std::vector<engine::Ref<Customer>> customers;
};

// Places the fixed pieces only. The caller must bake the nav mesh afterwards and add the walkers
// after that.
District BuildDistrict() {
    District d;
    const float x = kDistrictX;
    // Ground of its own, baked into the level's mesh with the rest.
    Build(R"([{"name": "Hotel District Ground", "position": )" + Vec(x, -0.5f, 0) +
              R"(, "components": [{"type": "NavMeshSource", "fields": {"shape": 1, "size": [130, 1, 130]}}]}])",
          "ground");
    // Adds a registry with an exit point only when the level has none, so a level that brings its
    // own keeps it as the only one.
    if (engine::FindObjectsOfType<CustomerManager>().empty())
        Build(R"([{"name": "Bench Customers", "components": [{"type": "CustomerManager", "fields": {"_exitPoint": {"ref": "benchExit"}}}]},
                  {"id": "benchExit", "name": "Bench Exit", "position": )" + Vec(x + 60, 0, -60) + "}]",
              "customer registry");

    // The reception fills its zone by itself every 0.2 s while a room is free.
    const glm::vec3 hotelFront(x - 50, 0, -50);
    // The reception refers to the line and the line to the reception, so neither can be built
    // without the other; that is why the pile, zone, reception and line go into one array. The
    // zone calls MakeCustomerAct on the reception through its response.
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
    // The counter starts at 0 of 10. Counter, stand and line are again built in one array because
    // the line refers to the other two by id.
    Build(R"([{"id": "benchCounter", "name": "Bench Food Counter", "position": )" + Vec(restaurantFront.x, 0, restaurantFront.z - 3) +
              R"(, "components": [{"type": "SupplyDispenser", "fields": {"_capacity": 10, "_currentAmount": 0,
          "_supplySpecification": )" + SupplyKind(1, 2) + R"(, "_supplyActionPoint": {"ref": "benchCounterPoint"}}}], "children": [)" +
              Point("benchCounterPoint") + R"(]},
        {"id": "benchStand", "name": "Bench Food Stand", "position": )" + Vec(restaurantFront.x, 0, restaurantFront.z - 1.5f) + R"(},
        {"id": "benchRestaurantLine", "name": "Bench Restaurant Line", "components": [
          {"type": "SplinePath", "fields": {"path": {"anchors": )" + SnakeAnchors(restaurantFront, 8, 40) + R"(}}},
          {"type": "CustomerQueueRestaurant", "fields": {"_queuePath": {"ref": "benchRestaurantLine"},
            "_foodStandPoint": {"ref": "benchStand"}, "_supplyDispenser": {"ref": "benchCounter"}}}]}])",
          "restaurant");

    for (int i = 0; i < kRooms; ++i) {
        // Ten rooms to a row, 6 apart in x and 6.5 in z. Room 37 stands at x = 145 + 7 * 6 = 187,
        // z = -58 + 3 * 6.5 = -38.5.
        engine::GameObject& plot = Build("[" + RoomJson(i, {x + 5 + static_cast<float>(i % 10) * 6.0f, 0,
                                                            -58 + static_cast<float>(i / 10) * 6.5f}) + "]",
                                         "rooms");
        // Only direct children of the plot are searched, and by name, so renaming that child in
        // the template would leave it as the template sets it.
        for (engine::Transform* child : plot.transform().children())
            if (child->gameObject().name() == "Room") child->gameObject().SetActive(true);
        d.rooms.push_back(plot.GetComponentInChildren<Room>(true));
    }
    for (int t = 0; t < kTables; ++t) {
        // Five by five tables, 7 apart in x and 6 in z: table 24 stands at x = 145 + 28 = 173, z =
        // 12 + 24 = 36.
        engine::GameObject& table = Build("[" + Instance("benchTable" + std::to_string(t), "DiningTable.json",
                                                         {x + 5 + static_cast<float>(t % 5) * 7.0f, 0,
                                                          12 + static_cast<float>(t / 5) * 6.0f}) + "]",
                                          "tables");
        for (TableSpot* seat : table.GetComponentsInChildren<TableSpot>()) d.seats.push_back(seat);
    }
    // The laundry the cleaners wash the rooms' towels in; no kitchen, so no plate ever comes.
    Build("[" + Instance("benchLaundry", "Laundry.json", {x + 2, 0, 5}) + "]", "laundry");
    return d;
}

// Walkers join once the district is in the nav mesh.
void AddAssistants() {
    // Two rows of ten, 1.5 apart: assistant 13 stands at x = 140 + 4.5 = 144.5, z = -3. Even
    // numbers become cleaners and odd ones preparers.
    for (int i = 0; i < kAssistants; ++i)
        Build("[" + AssistantJson(i, i % 2 == 0, {kDistrictX + static_cast<float>(i % 10) * 1.5f, 0, -2.0f - static_cast<float>(i / 10)}) +
                  "]",
              "assistants");
}

// Every third customer, 100 of the 300, has a stay far longer than the 300 seconds of warm-up.
// That is as many long stays as there are rooms, so the rooms can all fill up and stay full.
void AddCustomers(District& d) {
    for (int i = 0; i < kCustomers; ++i) {
        // Two in three stay a short while and go on to the starved restaurant; the others keep their rooms.
        const float stay = i % 3 == 0 ? 100000.0f : 3.0f;
        // Rows of 20, 1.2 apart, starting 10 units west of the district's centre. Customer 45
        // starts at x = 130 + 6 = 136, z = -20 + 2.4 = -17.6.
        const glm::vec3 at(kDistrictX - 10 + static_cast<float>(i % 20) * 1.2f, 0, -20 + static_cast<float>(i / 20) * 1.2f);
        engine::GameObject& go = Build("[" + CustomerJson(i, at, stay) + "]", "customers");
        d.customers.emplace_back(go.GetComponent<Customer>());
    }
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. The text is
    // copied into the returned string before the buffer goes, and a name that can't be demangled
    // is returned raw.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

// The order of the setup matters: types are registered first, the district is built, the mesh is
// baked, and only then do walkers arrive. Three passes follow: measured engine frames, the plain
// loop, and more engine frames with timers on. The counts of customers, coins and rooms are a
// snapshot taken after the last pass.
void BM_HotelStressFrame(benchmark::State& state) {
    RegisterGameTypes();
    bench_support::LevelOne level("tycoon-hotel-bench", true);
    if (!level.coins) {
        state.SkipWithError("level 1 has no coins resource");
        return;
    }
    engine::Tween::SetCapacity(8192, 4096);
    level.Frames(60);
    // The pay spots draw on this amount for the whole run. If it ran out, no new coins would take
    // off and the frame would get cheaper.
    level.coins->SetAmount(2000000000);
    std::vector<BasicResourceObjectCollector*> spots = bench_support::AddPayingSpots(kPaySpots);
    District district = BuildDistrict();
    // The district's ground was added after the level loaded, so the surfaces are baked again
    // here. Without this the assistants and customers added below would have no mesh under them in
    // the district.
    for (engine::NavMeshSurface* surface : engine::FindObjectsOfType<engine::NavMeshSurface>()) surface->BuildNavMesh();
    level.Frames(2);
    // Every room starts with its towels in place.
    for (Room* room : district.rooms)
        for (SupplyRequestSpot* spot : room->gameObject().GetComponentsInChildren<SupplyRequestSpot>()) spot->FinishRequest();
    AddAssistants();
    AddCustomers(district);
    // Five minutes of play in coarse frames: the rooms fill and the restaurant line grows.
    for (int i = 0; i < kWarmupFrames; ++i) level.engine.Step(kWarmupFrame);
    // Goes back to ordinary frames before measuring, so the first measured step doesn't follow
    // straight on a coarse one.
    level.Frames(60);

    engine::Engine& engine = level.engine;
    // One plain walker per customer and one zone per pay spot and room, so 300 and 150. The
    // assistants have no counterpart in the baseline.
    PlainWork plain = MakePlainWork(kCustomers, kPaySpots + kRooms);
    Clock::duration frameTime{}, plainTime{};
    long long allocations = 0;
    std::vector<double> frameUsList;
    for (auto _ : state) {
        const long long a0 = g_allocations.load(std::memory_order_relaxed);
        const auto t0 = Clock::now();
        engine.Step(kFrame);
        const auto t1 = Clock::now();
        // The counter is read before the sample is stored, so growth of frameUsList falls outside
        // both the time and the allocation count.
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
    // Scales the loop's time to the number of measured iterations, so dividing by `frames` later
    // gives the time of one plain step. With 600 iterations the factor is 1.
    plainTime = (Clock::now() - p0) * state.iterations() / kMeasuredFrames;
    const double frames = static_cast<double>(state.iterations());

    // The same frames again with the engine's timers on, for where the time goes.
    engine::FrameTimings& timings = engine.timings();
    // Cleared before being switched on, so the sums hold this pass alone. It is a separate pass so
    // that the cost of the timers stays out of frame_us.
    timings.Reset();
    timings.enabled = true;
    const auto timed0 = Clock::now();
    level.Frames(kMeasuredFrames);
    const double timedFrameUs = std::chrono::duration<double, std::micro>(Clock::now() - timed0).count() / kMeasuredFrames;
    timings.enabled = false;
    const double timed = static_cast<double>(timings.frames);
    // Turns a total over the timed pass into microseconds a frame: 0.3 s over 600 frames is 500
    // us. It divides by the timers' own frame count, not by the benchmark's iterations.
    auto perFrameUs = [&](double seconds) { return seconds * 1e6 / timed; };

    int paying = 0;
    for (const BasicResourceObjectCollector* spot : spots) paying += spot->PendingValue() > 0 ? 1 : 0;
    int inFlight = 0;
    // Counts only coins that are moving now; those lying still are found too but add 0.
    for (ResourceObject* coin : engine::FindObjectsOfType<ResourceObject>())
        inFlight += coin->AnimationHandler().IsAnimating() ? 1 : 0;
    int customers = 0;
    std::map<std::string, int> byState;
    for (const engine::Ref<Customer>& c : district.customers) {
        // A customer that no longer exists is left out of both the total and the states.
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
    // The module times come from the timed pass, so they compare with the frame time printed
    // beside the timers, not exactly with frame_us.
    state.counters["crowd_us"] = perFrameUs(engine.ModuleSeconds<engine::NavMeshWorld>());
    state.counters["physics_triggers_us"] = perFrameUs(engine.ModuleSeconds<engine::PhysicsWorld>());
    state.counters["tweens_us"] = perFrameUs(engine.ModuleSeconds<engine::TweenManager>());
    state.counters["agents"] = static_cast<double>(engine.Module<engine::NavMeshWorld>().agentCount());
    state.counters["customers"] = customers;
    state.counters["coins_in_flight"] = inFlight;

    // The percentiles are read by index from the sorted list: with 600 samples these are entries
    // 60, 300, 540 and 594. The list needs at least one sample, and from here on its order in time
    // is lost.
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
    // The seconds come first in the pair, so sorting through reverse iterators puts the costliest
    // module on top.
    std::vector<std::pair<double, std::string>> modules;
    // typeid on the dereferenced pointer gives the module's actual class, not the base it is
    // stored as.
    for (const auto& [module, seconds] : timings.modules) modules.emplace_back(seconds, Demangled(typeid(*module)));
    std::sort(modules.rbegin(), modules.rend());
    // Modules below half a microsecond a frame are not printed, so the lines shown needn't add up
    // to the whole frame.
    for (const auto& [seconds, name] : modules)
        if (perFrameUs(seconds) >= 0.5) std::printf("    %-44s %8.1f us\n", name.c_str(), perFrameUs(seconds));
}
// With a fixed iteration count the library doesn't call the function again and again to find one,
// which would repeat the long warm-up each time.
BENCHMARK(BM_HotelStressFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace
