// Cost of one headless frame of a red light match: the whole scene (30 runners: the local one
// played by the bot through the joystick, 29 simulated ones on their navigation agents, the
// doll's cycle, the HUD), stepped at 1/60 s once everybody is under way. Target: a median of
// at most 1 ms per frame in a Release build.
//
// Frames are timed one by one and the median is reported as `median_us`; every ten seconds of
// game time the match is loaded afresh (untimed) so the figure covers a match's busy part
// rather than a field of finished runners.
#include "bench/frame_bench.h"
#include "core/game_mode_define.h"
#include "modes/red_light/autoplay_red_light.h"
#include "modes/red_light/red_light_content.h"
#include "platform/nav/nav_mesh_agent.h"

namespace {

constexpr int kFramesPerMatch = 600;

class Match {
public:
    Match() {
        frame_bench::ResetGame();
        engine.settings.drawsNothing = true;  // as in the game's headless run
        engine.GetSystem<ko::InputSystem>();
        engine.GetSystem<ko::UiSystem>();
        engine.GetSystem<ko::RenderSystem>();
        RegisterHudContent();
        RegisterRedLightContent();
    }
    // A fresh match, stepped to two seconds after the start.
    void Load(unsigned seed) {
        ko::Random::SetGlobalSeed(seed);
        ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::CrossRoad));
        RedLightAutoplay::Attach();
        frame_bench::StepUntilRunning(engine);
        engine.StepSeconds(2.0f);
    }
    ko::Engine engine;
};

void BM_RedLightFrame(benchmark::State& state) {
    float savedTime = GameModeDefine::Mode2_CrossRoad_TimeCount;
    GameModeDefine::Mode2_CrossRoad_TimeCount = 1e6f;  // the clock never ends a measured match
    Match match;
    unsigned seed = 1;
    match.Load(seed);
    std::vector<double> frames;
    int sinceLoad = 0;
    for (auto _ : state) {
        if (sinceLoad == kFramesPerMatch) {
            state.PauseTiming();
            match.Load(++seed);
            sinceLoad = 0;
            state.ResumeTiming();
        }
        auto t0 = std::chrono::steady_clock::now();
        match.engine.Step(1.0f / 60.0f);
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        ++sinceLoad;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["agents"] =
        static_cast<double>(ko::GameObject::FindObjectsOfType<ko::NavMeshAgent>().size());
    GameModeDefine::Mode2_CrossRoad_TimeCount = savedTime;
}
BENCHMARK(BM_RedLightFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
