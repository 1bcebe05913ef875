// Cost of one frame over a scene of many behaviours with an Update each,
// beside the plainest way to do the same work: a loop of virtual calls over
// as many heap objects. The ratio of the two is printed at the end.
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/loop/Engine.h"

namespace {

// A behaviour that does a little work on its own state, as a real one would.
class Ticker : public engine::Behaviour {
public:
    float value = 0;
    void Update() override { value += 1.0f; }
};

}  // namespace

// The baseline's objects: one virtual call each, touching a field at the end
// of an object as large as a Ticker, allocated one by one the plain way.
// Outside the anonymous namespace, so the compiler can't see every override
// and must keep the call virtual.
class PlainTicker {
public:
    virtual ~PlainTicker() = default;
    virtual void Update() { value += 1.0f; }
    std::byte state[sizeof(Ticker) - sizeof(void*) - sizeof(float)] = {};
    float value = 0;
};
static_assert(sizeof(PlainTicker) == sizeof(Ticker));

namespace {

void ReportPerObject(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per behaviour per frame.
    state.counters["per_behaviour"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < count; ++i) {
        auto& go = engine::GameObject::Create("ticker");
        go.AddComponent<Ticker>();
    }
    engine.Step(1.0f / 60.0f);  // Start runs once, outside the measurement
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    ReportPerObject(state, count);
}
BENCHMARK(BM_FrameStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainTicker>> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (const auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    ReportPerObject(state, count);
}
BENCHMARK(BM_BareVirtualLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Console output as usual, keeping each run's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            _times[name.substr(slash + 1)][name.substr(0, slash)] = run.GetAdjustedRealTime();
        }
    }
    void PrintRatios() const {
        std::printf("\n%10s %14s %14s %8s\n", "behaviours", "frame (us)", "baseline (us)", "ratio");
        for (const auto& [count, times] : _times) {
            auto frame = times.find("BM_FrameStep");
            auto bare = times.find("BM_BareVirtualLoop");
            if (frame == times.end() || bare == times.end() || bare->second <= 0) continue;
            std::printf("%10s %14.1f %14.1f %7.2fx\n", count.c_str(), frame->second, bare->second,
                        frame->second / bare->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> _times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
