#include "app/game_app.h"

#include "app/assets_dir.h"
#include "app/simulate_command.h"

#include <filesystem>

#include "core/game_util.h"
#include "platform/engine/engine.h"
#include "platform/store/data_dir.h"
#include "platform/store/prefs.h"
#include "ui/language_setting.h"

namespace fs = std::filesystem;

namespace {

// Closes the saved data on every way out of a run: a normal quit commits it.
struct PrefsSession {
    explicit PrefsSession(const fs::path& dir) { ko::Prefs::Open(dir); }
    ~PrefsSession() { ko::Prefs::Close(); }
};

}  // namespace

int RunGame(const Options& options, std::ostream& out) {
    if (options.seed) {
        ko::Random::SetGlobalSeed(*options.seed);
        GameUtil::random.Seed(*options.seed);  // made before the command line was read
    }

    fs::path assets = FindAssetsDir(options.assetsDir);
    if (options.simulate) return RunSimulateCommand(*options.simulate, out, assets);

    ko::Engine engine;
    engine.settings.headless = true;
    if (!fs::is_directory(assets)) {
        ko::Debug::LogWarning("knockout: assets directory " + assets.string() + " not found; texts show their keys");
    }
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

    if (!options.scene.empty() && !ko::SceneManager::LoadScene(options.scene)) {
        out << "knockout: no scene named '" << options.scene << "'\n";
        return 2;
    }

    long long frames = 0;
    while (!ko::Application::quitRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (options.maxSeconds && ko::Time::timeAsDouble() >= *options.maxSeconds) break;
        if (!options.frames && !options.maxSeconds && engine.objectCount() == 0) break;  // nothing to run
        engine.Step(engine.fixedFrameTime);
        ++frames;
    }
    out << "frames: " << frames << ", game time: " << ko::Time::timeAsDouble() << " s\n";
    return 0;
}
