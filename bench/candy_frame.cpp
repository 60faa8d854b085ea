// One presented frame of a candy match at 540x960, per quality level: the bot tracing the
// candy (the needle, its rings, the growing stroke, the follow camera, the HUD), then taking
// the pieces off under the gauge. Under Mesa's software rasteriser the lowest level must stay
// within 16.7 ms (60 fps); the median is reported as median_ms. Without a display the
// benchmark runs itself again under xvfb-run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/game_mode_define.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "modes/candy/autoplay_candy.h"
#include "modes/candy/candy_content.h"
#include "modes/candy/candy_stage_logic.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"

extern char** environ;

namespace {

void BM_CandyFrame(benchmark::State& state) {
    float savedTime = GameModeDefine::Mode1_CandyChallenge_TimeCount;
    GameModeDefine::Mode1_CandyChallenge_TimeCount = 1e5f;  // the clock never ends a measured match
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
    ko::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    RegisterHudContent();
    RegisterCandyContent();
    ko::Random::SetGlobalSeed(1);
    ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::CandyChallenge));
    CandyAutoplay::Attach();
    // To the tracing: the lobby, the choice, the table opening.
    for (int i = 0; i < 60 * 30; ++i) {
        engine.Step(1.0f / 60.0f);
        if (CandyStageLogic::instance && CandyStageLogic::instance->gameState == GameState::GameRunning)
            break;
    }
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
    GameModeDefine::Mode1_CandyChallenge_TimeCount = savedTime;
    ko::Prefs::Close();
}
BENCHMARK(BM_CandyFrame)
    ->ArgName("quality")
    ->DenseRange(0, 3)
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Runs this program again under a virtual X server; its exit status.
int RerunUnderXvfb(int argc, char** argv) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self};
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::vector<char*> cargv;
    for (std::string& a : args) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, cargv.data(), environ) != 0) {
        std::fprintf(stderr, "no display and no xvfb-run: nothing to measure\n");
        return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) return RerunUnderXvfb(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
