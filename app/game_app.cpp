#include "app/game_app.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/assets_dir.h"
#include "app/simulate_command.h"
#include "content/content.h"
#include "core/game_util.h"
#include "platform/device/ad_network.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/data_dir.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "ui/language_setting.h"

namespace fs = std::filesystem;

namespace {

// Closes the saved data on every way out of a run: a normal quit commits it.
struct PrefsSession {
    explicit PrefsSession(const fs::path& dir) { ko::Prefs::Open(dir); }
    ~PrefsSession() { ko::Prefs::Close(); }
};

// When the run ends on its own: frame and time limits, the screenshot.
struct StopRules {
    const Options& options;
    long long frames = 0;
    bool Reached() const {
        if (options.frames && frames >= *options.frames) return true;
        if (options.maxSeconds && ko::Time::timeAsDouble() >= *options.maxSeconds) return true;
        return false;
    }
};

// The frame loop. Headless: fixed 1/60-s frames as fast as they go. With a window: real
// time, paced to the target frame rate (vertical sync paces it too).
class FrameLoop {
public:
    FrameLoop(ko::Engine& engine, ko::RenderSystem& render, ko::InputSystem& input)
        : engine_(engine), render_(render), input_(input), last_(Clock::now()) {}

    void Frame() {
        if (!render_.hasWindow()) {
            engine_.Step(engine_.fixedFrameTime);
            return;
        }
        render_.PollEvents([&](const void* e) { input_.HandleSdlEvent(e); });
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        engine_.Step(dt);
        int fps = ko::Application::targetFrameRate();
        if (fps > 0) {
            auto due = now + std::chrono::microseconds(1000000 / fps);
            auto after = Clock::now();
            if (after < due) std::this_thread::sleep_for(due - after);
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    ko::Engine& engine_;
    ko::RenderSystem& render_;
    ko::InputSystem& input_;
    Clock::time_point last_;
};

}  // namespace

int RunGame(const Options& options, std::ostream& out) {
    if (options.seed) {
        ko::Random::SetGlobalSeed(*options.seed);
        GameUtil::random.Seed(*options.seed);  // made before the command line was read
    }
    fs::path assets = FindAssetsDir(options.assetsDir);
    if (options.simulate) return RunSimulateCommand(*options.simulate, out, assets);

    if (!options.adsOn) ko::AdNetwork::SetEnabled(false);  // the SDK then reports itself not initialised

    ko::Engine engine;
    if (!fs::is_directory(assets))
        ko::Debug::LogWarning("knockout: assets directory " + assets.string() + " not found; texts show their keys");
    ko::Resources::SetAssetsDir(assets);
    fs::path dataDir = ko::PrepareDataDir(options.dataDir);
    engine.settings.dataDir = dataDir;
    PrefsSession prefs(dataDir);

    if (!options.lang.empty()) {
        if (auto lang = LocalizeFromName(options.lang)) {
            LanguageSetting::SetLanguage(*lang);  // this run only; nothing is stored
            LanguageSetting::GetUILocalDataToDic();
        }
    }

    // Input first, then the UI that reads it, then the renderer that draws it.
    auto& input = engine.GetSystem<ko::InputSystem>();
    engine.GetSystem<ko::UiSystem>();
    auto& render = engine.GetSystem<ko::RenderSystem>();
    bool window = !options.headless && render.OpenWindow({});
    engine.settings.headless = !window;
    if (window) input.SetScreenSize(render.width(), render.height());
    if (!options.screenshot.empty() && !window) {
        out << "knockout: --screenshot needs a window (a display); nothing captured\n";
        return 1;
    }

    RegisterContent();

    std::string start = options.scene;
    if (options.mode) {
        start = ModeSceneName(*options.mode);
        if (start.empty() || !ko::SceneManager::Exists(start)) {
            out << "knockout: mode " << *options.mode << " has no scene yet\n";
            return 2;
        }
    }
    if (!start.empty() && !ko::SceneManager::LoadScene(start)) {
        out << "knockout: no scene named '" << start << "'\n";
        return 2;
    }

    FrameLoop loop(engine, render, input);
    StopRules stop{options};
    double shotAt = options.screenshotAt.value_or(0.0);
    while (!ko::Application::quitRequested() && !stop.Reached()) {
        if (!window && !options.frames && !options.maxSeconds && engine.objectCount() == 0) {
            out << "knockout: nothing to run headless; try --mode N, --demo or --frames N\n";
            break;
        }
        loop.Frame();
        ++stop.frames;
        if (!options.screenshot.empty() && ko::Time::timeAsDouble() >= shotAt) {
            bool ok = render.CaptureToPng(options.screenshot);
            out << (ok ? "screenshot: " : "screenshot failed: ") << options.screenshot << "\n";
            return ok ? 0 : 1;
        }
    }
    return 0;
}
