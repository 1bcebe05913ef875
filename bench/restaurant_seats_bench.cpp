// Cost of the question a queue asks every frame in a full house, "is one
// free?": the restaurant line about its 400 seats, the hotel reception about
// its 400 rooms, every one taken, so the line waits. The registry answers
// from what it last found until an activity reports a change; every tenth
// frame one is switched off or on again, so the list changes and the answer
// is found again. Beside it the plainest way, every activity asked every
// time. The activities' own frame runs untimed; the question is asked 100
// times a frame each way, so the clock's cost stays small beside it.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/ThreadClock.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "game/GameTypes.h"
#include "operations/activities/ActivityRegistries.h"
#include "operations/activities/Room.h"
#include "operations/activities/TableSpot.h"

namespace {

using Clock = bench_support::ThreadClock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kActivities = 400;
constexpr int kQuestions = 100;
constexpr int kFrames = 600;

template <class TActivity, class TBoard>
void MeasureFullHouse(benchmark::State& state, const char* what, bool (TBoard::*question)(), const char* takenState) {
    RegisterGameTypes();
    engine::Engine engine;
    engine::GameObject::Create("Registry").AddComponent<TBoard>();
    std::vector<TActivity*> activities;
    for (int i = 0; i < kActivities; ++i)
        activities.push_back(&engine::GameObject::Create("Activity").template AddComponent<TActivity>());
    engine.Step(kFrame);
    // No supplies to wait for: made ready by hand, then taken.
    for (TActivity* activity : activities) activity->SetIsReady(true);
    engine.Step(kFrame);
    for (TActivity* activity : activities) activity->SetIsOccupied(true);
    engine.Step(kFrame);
    TBoard& board = *TBoard::Board();
    if ((board.*question)() || activities.front()->CurrentStateName() != takenState) {
        state.SkipWithError("the house was not full");
        return;
    }
    auto askEveryOne = [&board] {
        return std::any_of(board.Registered().begin(), board.Registered().end(), [](const TActivity* a) { return a->IsFree(); });
    };

    Clock::duration kept{}, plain{};
    int frame = 0;
    for (auto _ : state) {
        if (frame % 10 == 0) {
            TActivity& activity = *activities[static_cast<size_t>(frame / 20 % kActivities)];
            activity.SetEnabled(!activity.enabled());
        }
        engine.Step(kFrame);
        const auto t0 = Clock::now();
        for (int q = 0; q < kQuestions; ++q) benchmark::DoNotOptimize((board.*question)());
        const auto t1 = Clock::now();
        for (int q = 0; q < kQuestions; ++q) benchmark::DoNotOptimize(askEveryOne());
        const auto t2 = Clock::now();
        kept += t1 - t0;
        plain += t2 - t1;
        ++frame;
    }
    const double questions = static_cast<double>(state.iterations()) * kQuestions;
    const double keptNs = std::chrono::duration<double, std::nano>(kept).count() / questions;
    const double plainNs = std::chrono::duration<double, std::nano>(plain).count() / questions;
    state.counters["kept_ns"] = keptNs;
    state.counters["baseline_ns"] = plainNs;
    state.counters["ratio"] = keptNs / plainNs;
    std::printf("\n%s question, %d all taken: %.1f ns a question, baseline (every one asked) %.1f ns, ratio %.3f\n", what,
                kActivities, keptNs, plainNs, keptNs / plainNs);
}

void BM_SeatQuestionInAFullDiningHall(benchmark::State& state) {
    MeasureFullHouse<TableSpot, TableManager>(state, "seat", &TableManager::HasSeatForCustomer, "TableSpotOccupiedState");
}
BENCHMARK(BM_SeatQuestionInAFullDiningHall)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void BM_RoomQuestionInAFullHotel(benchmark::State& state) {
    MeasureFullHouse<Room, RoomManager>(state, "room", &RoomManager::HasRoomForCustomer, "RoomOccupiedState");
}
BENCHMARK(BM_RoomQuestionInAFullHotel)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
