// Cost of the restaurant line's question each frame, "is a seat free?", in a
// full dining hall: 400 seats, every one taken, so the line waits. The table
// registry answers from what it last found until a seat reports a change;
// every tenth frame one seat is switched off or on again, so the list
// changes and the answer is found again. Beside it the plainest way, every
// seat asked every time. The seats' own frame runs untimed; the question is
// asked 100 times a frame each way, so the clock's cost stays small beside it.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/ThreadClock.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "game/GameTypes.h"
#include "operations/activities/ActivityRegistries.h"
#include "operations/activities/TableSpot.h"

namespace {

using Clock = bench_support::ThreadClock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSeats = 400;
constexpr int kQuestions = 100;
constexpr int kFrames = 600;

void BM_SeatQuestionInAFullDiningHall(benchmark::State& state) {
    RegisterGameTypes();
    engine::Engine engine;
    engine::GameObject::Create("Tables").AddComponent<TableManager>();
    std::vector<TableSpot*> seats;
    for (int i = 0; i < kSeats; ++i) seats.push_back(&engine::GameObject::Create("Seat").AddComponent<TableSpot>());
    engine.Step(kFrame);
    for (TableSpot* seat : seats) seat->SetIsOccupied(true);
    engine.Step(kFrame);
    TableManager& tables = *TableManager::Board();
    if (tables.HasSeatForCustomer() || seats.front()->CurrentStateName() != "TableSpotOccupiedState") {
        state.SkipWithError("the seats were not all taken");
        return;
    }
    auto askEverySeat = [&tables] {
        return std::any_of(tables.Registered().begin(), tables.Registered().end(), [](const TableSpot* s) { return s->IsFree(); });
    };

    Clock::duration kept{}, plain{};
    int frame = 0;
    for (auto _ : state) {
        if (frame % 10 == 0) {
            TableSpot& seat = *seats[static_cast<size_t>(frame / 20 % kSeats)];
            seat.SetEnabled(!seat.enabled());
        }
        engine.Step(kFrame);
        const auto t0 = Clock::now();
        for (int q = 0; q < kQuestions; ++q) benchmark::DoNotOptimize(tables.HasSeatForCustomer());
        const auto t1 = Clock::now();
        for (int q = 0; q < kQuestions; ++q) benchmark::DoNotOptimize(askEverySeat());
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
    std::printf("\nseat question, %d seats all taken: %.1f ns a question, baseline (every seat asked) %.1f ns, ratio %.3f\n",
                kSeats, keptNs, plainNs, keptNs / plainNs);
}
BENCHMARK(BM_SeatQuestionInAFullDiningHall)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
