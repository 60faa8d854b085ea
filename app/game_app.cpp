#include "app/game_app.h"

#include <unistd.h>

#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/store/data_dir.h"
#include "platform/store/prefs.h"
#include "ui/language_setting.h"

namespace fs = std::filesystem;

namespace {

// Content files sit beside the executable (build tree: <build>/assets; installed:
// <prefix>/share/knockout).
fs::path FindAssetsDir(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = ec ? fs::current_path() : exe.parent_path();
    for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets", dir.parent_path() / "share/knockout"})
        if (fs::is_directory(candidate / "language", ec)) return candidate;
    return dir / "assets";
}

// Closes the saved data on every way out of a run: a normal quit commits it.
struct PrefsSession {
    explicit PrefsSession(const fs::path& dir) { ko::Prefs::Open(dir); }
    ~PrefsSession() { ko::Prefs::Close(); }
};

}  // namespace

int RunGame(const Options& options, std::ostream& out) {
    if (options.seed) ko::Random::SetGlobalSeed(*options.seed);

    ko::Engine engine;
    engine.settings.headless = true;
    fs::path assets = FindAssetsDir(options.assetsDir);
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
