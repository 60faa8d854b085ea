// One presented frame of a glass bridge match at 540x960 on the lowest quality level: the
// whole scene (the bridge with its sixteen panels, thirty jumpers, the local one played by
// the bot, bursts and fragments as they come, the HUD and the jump buttons), from three
// seconds after the start. Under Mesa's software rasteriser the median must stay within
// 16.7 ms; it is reported as median_ms with the triangles and draws of the last frame.
// Without a display the benchmark runs itself again under xvfb-run.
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
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/glass_bridge/autoplay_glass_bridge.h"
#include "modes/glass_bridge/glass_bridge_content.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"

extern char** environ;

namespace {

void BM_GlassBridgeRenderedFrame(benchmark::State& state) {
    ko::Prefs::Close();
    Pellion::Game::Common::EventCenter::mEventTable().clear();
    ko::Engine engine;
    ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
    LanguageSetting::SetLanguage(Localize::English);
    LanguageSetting::GetUILocalDataToDic();
    ko::AudioSystem::SetDeviceEnabled(false);
    auto& input = engine.GetSystem<ko::InputSystem>();
    engine.GetSystem<ko::UiSystem>();
    auto& render = engine.GetSystem<ko::RenderSystem>();
    if (!render.OpenWindow(
            {.title = "bench", .width = 540, .height = 960, .vSyncCount = 0, .resizable = false})) {
        state.SkipWithError("no window (no display)");
        return;
    }
    input.SetScreenSize(540, 960);
    ko::QualitySettings::SetQualityLevel(0);
    ko::Random::SetGlobalSeed(3);
    RegisterHudContent();
    RegisterGlassBridgeContent();
    ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::CrossBridge));
    GlassBridgeAutoplay::Attach();
    while (!FakePlayerManager::Instance || FakePlayerManager::Instance->gameState != FakeGameState::Running)
        engine.Step(1.0f / 60.0f);
    engine.StepSeconds(3.0f);
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine.Step(1.0f / 60.0f);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const ko::RenderStats& stats = render.lastFrameStats();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["triangles"] = stats.triangles;
    state.counters["draws"] = stats.drawCalls;
}
BENCHMARK(BM_GlassBridgeRenderedFrame)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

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
