// One presented frame at 540x960 at the lowest quality level, in the two scenes of the tug of
// war (mid-pull: thirty pullers on the rope, the tapping bar) and the boss fight (mid-run: the
// runway, its pick-ups, the boss ahead), the built-in bot playing. Under Mesa's software
// rasteriser the median must stay within 16.7 ms. Run it under a virtual display
// (xvfb-run -a -s "-screen 0 540x960x24"); without one it reports an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"

namespace {

void BM_ModeFrame(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    ko::Engine engine;
    ko::Prefs::Close();
    Pellion::Game::Common::EventCenter::mEventTable().clear();
    ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
    LanguageSetting::SetLanguage(Localize::English);
    LanguageSetting::GetUILocalDataToDic();
    ko::AudioSystem::SetDeviceEnabled(false);
    engine.GetSystem<ko::InputSystem>();
    engine.GetSystem<ko::UiSystem>();
    if (!ko::RenderSystem::Current().OpenWindow(
            {.title = "bench", .width = 540, .height = 960, .vSyncCount = 0, .resizable = false})) {
        state.SkipWithError("no window (no display)");
        return;
    }
    ko::QualitySettings::SetQualityLevel(0);
    ko::sounds::RegisterAll();
    RegisterHudContent();
    const ModeRow* row = ModeTable::Find(mode);
    if (!row || !row->HasScene()) {
        state.SkipWithError("the mode has no scene");
        return;
    }
    row->parts.registerContent();
    ko::Random::SetGlobalSeed(1);
    ko::SceneManager::LoadScene(row->sceneName);
    if (row->HasBot()) row->parts.attachBot();
    while (!FakePlayerManager::Instance || FakePlayerManager::Instance->gameState != FakeGameState::Running)
        engine.Step(1.0f / 60.0f);
    for (int i = 0; i < 180; ++i) engine.Step(1.0f / 60.0f);  // into the pull / the run
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine.Step(1.0f / 60.0f);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const ko::RenderStats& stats = ko::RenderSystem::Current().lastFrameStats();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["triangles"] = stats.triangles;
    state.counters["draws"] = stats.drawCalls;
}
BENCHMARK(BM_ModeFrame)
    ->ArgName("mode")
    ->Arg(static_cast<int>(GameMode::TugWar))
    ->Arg(static_cast<int>(GameMode::BossFight))
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
