// How fast the match simulation runs headless: a 60-s base-simulator match with 20
// participants, lobby and countdown included, in simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "match/fake_player_manager.h"
#include "platform/engine/engine.h"

namespace {

void BM_BaseSimulatorMatch(benchmark::State& state) {
    ko::Debug::SetEnabled(false);
    double simulated = 0;
    double wall = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        ko::Engine engine;
        ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
        auto& sim = ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
        sim.mode = GameMode::GuessOrder;  // 20 places, 60 s, the base simulator
        sim.RunPlayerJoinSimultor(1.0f);
        while (sim.gameState != FakeGameState::TimeOver) engine.StepFrames(1);
        simulated += ko::Time::timeAsDouble();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s_per_match"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BaseSimulatorMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
