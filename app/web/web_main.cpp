// knockout in a browser: the page's shell (shell.html) turns the address's query into a command
// line, mounts the data folder from IndexedDB and starts this. The game then runs one frame per
// animation frame of the browser.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/assets_dir.h"
#include "app/match_feed.h"
#include "app/options.h"
#include "content/content.h"
#include "content/shell/shell_content.h"
#include "core/game_util.h"
#include "core/localization/language_setting.h"
#include "core/localize.h"
#include "core/mode_table.h"
#include "core/user_data_controller.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/data_dir.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "progression/season_mode_director.h"
#include "ui/game_ui_controller.h"

namespace fs = std::filesystem;

extern "C" void ko_web_sdl_audio_deps();  // sdl_audio_deps.js

namespace {

using Clock = std::chrono::steady_clock;

// Attaches the bot of every scene that loads, as the desktop's --autoplay does.
class AutoplaySystem : public ko::EngineSystem {
public:
    bool on = false;
    void OnSceneLoaded(const std::string& name) override {
        if (on) AttachModeBot(name);
    }
};

// Everything of a running page. It lives until the tab closes: the browser owns the loop.
struct Page {
    Options options;
    ko::Engine engine;
    ko::RenderSystem* render = nullptr;
    ko::InputSystem* input = nullptr;
    std::unique_ptr<MatchFeed> feed;  // the match on screen, for the console's result line
    int feedScene = 0;
    bool resultReported = false;
    int reportedLevel = 0;
    Clock::time_point last = Clock::now();
    long long frames = 0;
    std::vector<double> stepMicros, intervalMicros;  // ?bench
    fs::file_time_type savedAt{};
    bool syncing = false;
};

Page* thePage = nullptr;

// Copies the data folder to IndexedDB when the store has written its file since the last copy.
void SyncIfSaved(Page& p) {
    std::error_code ec;
    fs::path file = p.engine.settings.dataDir / "prefs.sqlite3";
    fs::file_time_type at = fs::last_write_time(file, ec);
    if (ec || at == p.savedAt || p.syncing) return;
    p.savedAt = at;
    p.syncing = true;
    EM_ASM({
        FS.syncfs(
            false, function(err) {
                if (err)
                    console.warn('web: saving to IndexedDB failed: ' + err);
                else
                    console.log('web: saved to IndexedDB');
                Module.ccall('ko_web_synced', null, [], []);
            });
    });
}

void PrintBench(const Page& p) {
    auto line = [](const char* what, std::vector<double> v) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        std::cout << "bench: " << what << " median " << std::lround(v[v.size() / 2]) << " p99 "
                  << std::lround(v[std::min(v.size() - 1, v.size() * 99 / 100)]) << "\n";
    };
    line("web_frame_us", p.stepMicros);         // the game's own work in the frame
    line("web_interval_us", p.intervalMicros);  // frame to frame, the browser's pace
}

// The match on screen: the feed prints its lines and, once, the result line.
void WatchMatch(Page& p) {
    int scene = p.engine.currentSceneId();
    if (!GameUIController::Instance) return;
    if (!p.feed || p.feedScene != scene) {
        p.feed = std::make_unique<MatchFeed>(std::cout);
        p.feed->Reset();
        p.feedScene = scene;
        p.resultReported = false;
    }
    if (p.feed->result() && !p.resultReported) {
        p.resultReported = true;
        p.feed->PrintResult();
        if (p.options.bench) PrintBench(p);
        std::cout.flush();
    }
    // A season played by the bot goes on as a player would: the win screen's continue button.
    if (p.resultReported && p.options.autoplay && SeasonModeDirector::IsSeasonMode() && p.feed->result()->win)
        if (ko::Button* next = GameUIController::Instance->winBackMainBtn.get()) next->Click();
}

// Between a season's levels the bot presses on as the headless season does: the new-season
// showcase waits for its buttons.
void PressOnInSeason(const Page& p) {
    SeasonModeDirector* director = SeasonModeDirector::Instance;
    if (!p.options.autoplay || !director || GameUIController::Instance) return;
    if (director->newSeasonShowcaseUINode && director->newSeasonShowcaseUINode->activeInHierarchy())
        for (ko::Button* b : director->newSeasonShowcaseUINode->GetComponentsInChildren<ko::Button>())
            if (b->Click()) break;
}

void ReportSeasonLevel(Page& p) {
    if (!p.options.season) return;
    int level = UserDataController::GetLvInSeason();
    if (level == p.reportedLevel) return;
    p.reportedLevel = level;
    std::cout << "season: level " << level << "/" << SeasonInfo{}.MaxLvInSeason << " (season "
              << UserDataController::GetSeasonId() << ")\n";
}

void Frame(void*) {
    Page& p = *thePage;
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - p.last).count();
    if (p.frames > 0 && p.options.bench) p.intervalMicros.push_back(dt * 1e6f);
    p.last = now;
    // A tab in the background gets no frames; the game goes on from where it stood.
    dt = std::min(dt, 0.1f);
    p.render->PollEvents([&](const void* e) { p.input->HandleSdlEvent(e); });
    p.engine.Step(dt);
    if (p.options.bench && p.frames > 60)
        p.stepMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - now).count());
    if (++p.frames == 1)
        std::cout << "web: first frame at " << std::lround(emscripten_get_now()) << " ms, language "
                  << LocalizeName(LanguageSetting::mLanguage) << "\n";
    WatchMatch(p);
    PressOnInSeason(p);
    ReportSeasonLevel(p);
    if (p.frames % 30 == 0) SyncIfSaved(p);
}

// A page that goes to the background may never come back: what is in memory is saved now.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden && thePage) {
        ko::Prefs::Get().Save();
        SyncIfSaved(*thePage);
    }
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ko_web_synced() {
    if (thePage) thePage->syncing = false;
}

int main(int argc, char** argv) {
    ko_web_sdl_audio_deps();
    std::vector<std::string> args(argv, argv + argc);
    ParseResult parsed = ParseOptions(args, std::cout, std::cerr);
    if (parsed.exitCode) return *parsed.exitCode;

    if (parsed.options.listModes) {  // as the desktop's --list-modes
        for (const ModeRow& row : ModeTable::All())
            std::cout << row.Number() << ' ' << (row.sceneName.empty() ? "-" : row.sceneName) << ' '
                      << (row.HasScene() ? "scene" : "no-scene") << ' ' << (row.HasBot() ? "bot" : "no-bot")
                      << '\n';
        return 0;
    }
    thePage = new Page{};  // lives with the tab (see Page)
    Page& p = *thePage;
    p.options = parsed.options;
    const Options& o = p.options;
    if (o.seed) {
        ko::Random::SetGlobalSeed(*o.seed);
        GameUtil::random.Seed(*o.seed);
    }
    ko::Resources::SetAssetsDir(FindAssetsDir(o.assetsDir));
    fs::path dataDir = ko::PrepareDataDir(o.dataDir);
    p.engine.settings.dataDir = dataDir;
    ko::Prefs::Open(dataDir);
    if (!o.lang.empty())
        if (auto lang = LocalizeFromName(o.lang)) {
            LanguageSetting::SetLanguage(*lang);
            LanguageSetting::GetUILocalDataToDic();
        }

    p.input = &p.engine.GetSystem<ko::InputSystem>();
    p.engine.GetSystem<ko::UiSystem>();
    p.render = &p.engine.GetSystem<ko::RenderSystem>();
    p.engine.GetSystem<AutoplaySystem>().on = o.autoplay;
    if (!p.render->OpenWindow({})) {
        std::cout << "web: no WebGL 2 context; nothing to show\n";
        return 1;
    }
    p.input->SetScreenSize(p.render->width(), p.render->height());
    p.input->SetWindowArea(p.render->area().x, p.render->area().y, p.render->windowWidth(),
                           p.render->windowHeight());

    RegisterContent();
    std::string start = o.scene;
    if (o.mode) {
        start = ModeTable::SceneName(static_cast<GameMode>(*o.mode));
        if (start.empty() || !ko::SceneManager::Exists(start)) {
            std::cout << "knockout: mode " << *o.mode << " has no scene yet\n";
            return 2;
        }
    }
    bool viaBoot = !o.mode && !o.season && (start.empty() || start == shell_content::kBootScene);
    if (!viaBoot) shell_content::CreateAppSingletons();
    if (o.season) {
        ReportSeasonLevel(p);
        SeasonModeDirector::EnterSeasonMode();
    } else if (start.empty()) {
        start = "Boot";
    }
    if (!start.empty() && !ko::SceneManager::LoadScene(start)) {
        std::cout << "knockout: no scene named '" << start << "'\n";
        return 2;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop_arg(Frame, nullptr, 0, EM_TRUE);
    return 0;
}
