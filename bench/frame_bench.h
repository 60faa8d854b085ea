#pragma once
// What the frame benchmarks share: a fresh game, a 540x960 window without vsync,
// a mode's scene with its bot, frames timed one by one, the median, p90, triangles and draws
// reported; and a main that runs the program again under xvfb-run when there is no display.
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
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"

extern char** environ;

namespace frame_bench {

inline constexpr int kWidth = 540;
inline constexpr int kHeight = 960;

// Once the engine is made: the globals as a fresh start has them (no save open, no listeners
// left from an earlier run, English texts, no sound device).
inline void ResetGame() {
    ko::Prefs::Close();
    Pellion::Game::Common::EventCenter::mEventTable().clear();
    ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
    LanguageSetting::SetLanguage(Localize::English);
    LanguageSetting::GetUILocalDataToDic();
    ko::AudioSystem::SetDeviceEnabled(false);
}

// The window at the given quality level; false, with the benchmark skipped, where none opens.
inline bool OpenWindow(benchmark::State& state, int quality = 0) {
    if (!ko::RenderSystem::Current().OpenWindow(
            {.title = "bench", .width = kWidth, .height = kHeight, .vSyncCount = 0, .resizable = false})) {
        state.SkipWithError("no window (no display)");
        return false;
    }
    ko::QualitySettings::SetQualityLevel(quality);
    return true;
}

// Input and UI, then the window, as a mode plays in it.
inline bool OpenGameWindow(benchmark::State& state, ko::Engine& engine, int quality = 0) {
    auto& input = engine.GetSystem<ko::InputSystem>();
    engine.GetSystem<ko::UiSystem>();
    if (!OpenWindow(state, quality)) return false;
    input.SetScreenSize(kWidth, kHeight);
    return true;
}

// The mode's scene as the game loads it (its row of the table, the sounds, the HUD), with its
// bot playing; false, with the benchmark skipped, for a mode without a scene.
inline bool LoadModeScene(benchmark::State& state, GameMode mode, unsigned seed = 1) {
    const ModeRow* row = ModeTable::Find(mode);
    if (!row || !row->HasScene()) {
        state.SkipWithError("the mode has no scene");
        return false;
    }
    ko::sounds::RegisterAll();
    RegisterHudContent();
    row->parts.registerContent();
    ko::Random::SetGlobalSeed(seed);
    ko::SceneManager::LoadScene(row->sceneName);
    if (row->HasBot()) row->parts.attachBot();
    return true;
}

// Through the lobby and the countdown to the start of play.
inline void StepUntilRunning(ko::Engine& engine) {
    while (!FakePlayerManager::Instance || FakePlayerManager::Instance->gameState != FakeGameState::Running)
        engine.Step(1.0f / 60.0f);
}

// One 1/60 s step per iteration, each timed in milliseconds; beforeEach (a scene's own
// per-frame work) is timed with it.
template <typename BeforeEach>
std::vector<double> TimeFrames(benchmark::State& state, ko::Engine& engine, BeforeEach beforeEach) {
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        beforeEach();
        engine.Step(1.0f / 60.0f);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return ms;
}

inline std::vector<double> TimeFrames(benchmark::State& state, ko::Engine& engine) {
    return TimeFrames(state, engine, [] {});
}

// The median and p90 of the frames, the last frame's triangles and draw calls.
inline void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const ko::RenderStats& stats = ko::RenderSystem::Current().lastFrameStats();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["triangles"] = stats.triangles;
    state.counters["draws"] = stats.drawCalls;
}

// Runs this program again under a virtual X server; its exit status.
inline int RerunUnderXvfb(int argc, char** argv) {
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

// The benchmarks' main: without a display, the same program under xvfb-run.
inline int Main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) return RerunUnderXvfb(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace frame_bench
