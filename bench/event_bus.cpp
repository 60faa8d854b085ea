// Broadcast cost against calling the same number of std::function objects directly.
// After the runs, one line per case gives the per-listener ratio (target: at most 2x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event_center.h"

namespace {

using Pellion::Game::Common::Callback;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// The two measured ids, which BusInUse leaves free so that the broadcasts reach the counted
// listeners alone.
constexpr EGameEvent kNoArgEvent = EGameEvent::eGameEvent_RankInfoUpdate;
constexpr EGameEvent kIntEvent = EGameEvent::eGameEvent_StartCountdown;

struct Counter {
    long hits = 0;
    // Kept out of line, with its result forced to be used, so both the bus and std::function pay
    // for a real call to the same body.
    [[gnu::noinline]] void OnEvent() { benchmark::DoNotOptimize(++hits); }
    [[gnu::noinline]] void OnInt(int v) { benchmark::DoNotOptimize(hits += v); }
};

// A scene registers listeners on a few dozen ids; the broadcast looks its id up among them.
class BusInUse {
public:
    BusInUse() {
        // Steps through 1, 4, 7 up to 79, which is 27 ids less any that are measured.
        for (int id = 1; id <= 81; id += 3) {
            const auto event = static_cast<EGameEvent>(id);
            if (event == kNoArgEvent || event == kIntEvent) continue;
            EventCenter::AddListener(event, Callback<>(&other_, &Counter::OnEvent));
        }
    }
    // Empties the whole table, not just the ids added here, because the callbacks point into
    // other_, which dies with this object.
    ~BusInUse() { EventCenter::mEventTable().clear(); }

private:
    Counter other_;
};

void PerListener(benchmark::State& state) {
    // Rate and invert together give time divided by iterations times listeners: 1000 iterations
    // over 10 listeners in 50 microseconds come to 5 ns. Call it after the timing loop, when the
    // iteration count is final.
    state.counters["ns_per_listener"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Broadcast_NoArg(benchmark::State& state) {
    BusInUse bus;
    // Sized once and never grown, because the callbacks keep pointers to its elements.
    std::vector<Counter> counters(state.range(0));
    for (auto& c : counters) EventCenter::AddListener(kNoArgEvent, Callback<>(&c, &Counter::OnEvent));
    for (auto _ : state) EventCenter::Broadcast(kNoArgEvent);
    // Needed before the function returns: counters is destroyed before bus, so the table would
    // briefly hold dangling pointers.
    EventCenter::RemoveAllListener(kNoArgEvent);
    PerListener(state);
}

void BM_StdFunction_NoArg(benchmark::State& state) {
    std::vector<Counter> counters(state.range(0));
    std::vector<std::function<void()>> calls;
    for (auto& c : counters) calls.emplace_back([&c] { c.OnEvent(); });
    for (auto _ : state) {
        for (const auto& call : calls) call();
    }
    PerListener(state);
}

void BM_Broadcast_Int(benchmark::State& state) {
    BusInUse bus;
    std::vector<Counter> counters(state.range(0));
    for (auto& c : counters) EventCenter::AddListener(kIntEvent, Callback<int>(&c, &Counter::OnInt));
    int arg = 3;
    for (auto _ : state) {
        // Stops the compiler from treating the argument as the constant 3; the std::function case
        // does the same to stay comparable.
        benchmark::DoNotOptimize(arg);
        EventCenter::Broadcast(kIntEvent, arg);
    }
    EventCenter::RemoveAllListener(kIntEvent);
    PerListener(state);
}

void BM_StdFunction_Int(benchmark::State& state) {
    std::vector<Counter> counters(state.range(0));
    std::vector<std::function<void(int)>> calls;
    for (auto& c : counters) calls.emplace_back([&c](int v) { c.OnInt(v); });
    int arg = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        for (const auto& call : calls) call(arg);
    }
    PerListener(state);
}

// PrintRatios looks results up by these function names and arguments, so a renamed case or a
// changed count must be changed there too.
BENCHMARK(BM_Broadcast_NoArg)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_StdFunction_NoArg)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Broadcast_Int)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_StdFunction_Int)->Arg(1)->Arg(10)->Arg(100);

// Remembers each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the mean stands for the case; otherwise its single run does.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean") {
                // The run name carries no aggregate suffix, so the mean lands on the same key as
                // the single runs, such as "BM_Broadcast_Int/10", and replaces them when it is
                // reported after them.
                times_[run.run_name.str()] = run.GetAdjustedCPUTime();
            }
        }
        // Still passes the runs on, or the usual console table would not appear.
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        for (const char* kind : {"NoArg", "Int"}) {
            for (const char* n : {"1", "10", "100"}) {
                const auto bus = times_.find(std::string("BM_Broadcast_") + kind + "/" + n);
                const auto direct = times_.find(std::string("BM_StdFunction_") + kind + "/" + n);
                // A filter on the command line can leave out either half of a pair, which then
                // prints no ratio. Otherwise 60 ns against 40 ns prints 1.50x.
                if (bus == times_.end() || direct == times_.end() || direct->second <= 0) continue;
                std::printf("ratio %-5s %3s listeners: broadcast / std::function = %.2fx\n", kind, n,
                            bus->second / direct->second);
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so whatever remains is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
