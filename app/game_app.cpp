#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/assets_dir.h"
#include "app/balance/balance_command.h"
#include "app/match_feed.h"
#include "app/replay_camera.h"
#include "app/replay_clip.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_share.h"
#include "app/simulate_command.h"
#include "app/soak.h"
#include "content/content.h"
#include "content/shell/shell_content.h"
#include "core/game_util.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "core/user_data_controller.h"
#include "match/fake_player_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/device/ad_network.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/data_dir.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "progression/main_ui_controller.h"
#include "progression/season_mode_director.h"
#include "ui/game_ui_controller.h"

#ifndef KNOCKOUT_VERSION
#define KNOCKOUT_VERSION "dev"
#endif

namespace fs = std::filesystem;

namespace {

constexpr double kMatchTimeLimit = 300;    // game seconds; every mode decides long before
constexpr double kAfterResult = 1.0;       // the result screen stays this long headless
constexpr int kLevelLoadFrames = 60 * 60;  // a season's next level: an ad and the matchmaking wait

// The scenes of every mode that has one, in mode order.
std::vector<std::string> ModeScenes() {
    std::vector<std::string> scenes;
    for (const ModeRow& row : ModeTable::All())
        if (row.HasScene() && ko::SceneManager::Exists(row.sceneName)) scenes.push_back(row.sceneName);
    return scenes;
}

// Closes the saved data on every way out of a run: a normal quit commits it.
struct PrefsSession {
    explicit PrefsSession(const fs::path& dir) { ko::Prefs::Open(dir); }
    ~PrefsSession() { ko::Prefs::Close(); }
};

// Attaches the bot of every scene that loads (a season loads one scene per level).
class AutoplaySystem : public ko::EngineSystem {
public:
    bool on = false;
    void OnSceneLoaded(const std::string& name) override {
        if (on) AttachModeBot(name);
    }
};

// The frame loop. Headless: fixed 1/60-s frames as fast as they go. With a window: real
// time, paced to the target frame rate (vertical sync paces it too).
class FrameLoop {
public:
    FrameLoop(ko::Engine& engine, ko::RenderSystem& render, ko::InputSystem& input)
        : engine_(engine), render_(render), input_(input), last_(Clock::now()) {}

    void Frame() {
        ++frames;
        if (!render_.hasWindow()) {
            auto begin = Clock::now();
            engine_.Step(replay ? replay->NextFrame() : engine_.fixedFrameTime);
            if (timing)
                frameMicros.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
            return;
        }
        render_.PollEvents([&](const void* e) { input_.HandleSdlEvent(e); });
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        if (replay) dt = replay->NextFrame();  // the recorded frame times, so it plays the same
        engine_.Step(dt);
        // The first second holds the shader builds and the scene load, not the scene's cost.
        if (timing && frames > kWarmUpFrames)
            frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - now).count());
        int fps = ko::Application::targetFrameRate();
        if (!paced) return;
        if (replay) {  // a replay keeps the recorded pace
            auto due = now + std::chrono::microseconds(std::lround(dt * 1e6f));
            auto after = Clock::now();
            if (after < due) std::this_thread::sleep_for(due - after);
        } else if (fps > 0) {
            auto due = now + std::chrono::microseconds(1000000 / fps);
            auto after = Clock::now();
            if (after < due) std::this_thread::sleep_for(due - after);
        }
    }
    static constexpr long long kWarmUpFrames = 60;
    long long frames = 0;
    bool timing = false;  // --bench: the wall time of every frame (headless: logic; window: with rendering)
    std::vector<double> frameMicros;
    ReplayPlayer* replay = nullptr;  // set while a replay plays: its frame times
    bool paced = true;               // a window's frames wait for real time (not when making a clip)

private:
    using Clock = std::chrono::steady_clock;
    ko::Engine& engine_;
    ko::RenderSystem& render_;
    ko::InputSystem& input_;
    Clock::time_point last_;
};

// --bench: figures of the run, as "bench: ..." lines.
void PrintBench(std::ostream& out, FrameLoop& loop, double wallSeconds, bool window) {
    std::vector<double> f = loop.frameMicros;
    if (!f.empty()) {
        // The five slowest frames by number (a window's count starts after its warm-up), to find
        // what a tail frame does.
        std::vector<size_t> order(f.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        size_t shown = std::min<size_t>(5, order.size());
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                          [&](size_t a, size_t b) { return f[a] > f[b]; });
        long long first = window ? FrameLoop::kWarmUpFrames + 1 : 1;
        out << (window ? "bench: rendered_frame_us slowest" : "bench: frame_us slowest");
        for (size_t i = 0; i < shown; ++i)
            out << " #" << first + static_cast<long long>(order[i]) << ":" << std::lround(f[order[i]]);
        out << "\n";
        std::sort(f.begin(), f.end());
        double median = f[f.size() / 2], p99 = f[std::min(f.size() - 1, f.size() * 99 / 100)];
        double mean = 0;
        for (double us : f) mean += us / static_cast<double>(f.size());
        out << (window ? "bench: rendered_frame_us median " : "bench: frame_us median ")
            << std::lround(median) << " p99 " << std::lround(p99) << " mean " << std::lround(mean) << " ("
            << std::lround(median / 16667.0 * 1000) / 10.0 << "% / "
            << std::lround(p99 / 16667.0 * 1000) / 10.0 << "% of 16.7 ms)\n";
        // Where the tail is: how many frames took under 2, 4, 8 ... microseconds.
        out << (window ? "bench: rendered_frame_us histogram" : "bench: frame_us histogram");
        size_t counted = 0;
        for (double bound = 2; counted < f.size(); bound *= 2) {
            size_t below = static_cast<size_t>(std::lower_bound(f.begin(), f.end(), bound) - f.begin());
            if (below > counted) out << " <" << bound << ":" << below - counted;
            counted = below;
        }
        out << "\n";
    }
    double frameSeconds = 0;
    for (double us : f) frameSeconds += us / 1e6;
    if (frameSeconds > 0 && !window)
        out << "bench: speed " << std::lround(f.size() * (1.0 / 60.0) / frameSeconds)
            << " game s per wall s (frames only; " << std::lround(wallSeconds * 1000) << " ms wall in all)\n";
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            out << "bench: peak_rss_mib " << std::lround(std::stod(line.substr(6)) / 1024) << "\n";
}

// The last line of a headless match that a --frames or --max-seconds limit ended first.
std::string CutShortLine(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "result: cut short after %.1f s", seconds);
    return text;
}

class GameRun {
public:
    GameRun(const Options& options, std::ostream& out, ko::Engine& engine, FrameLoop& loop)
        : o_(options), out_(out), engine_(engine), loop_(loop) {}

    bool LimitReached() const {
        if (ko::Application::quitRequested()) return true;
        if (replay_ && (replay_->skipRequested() ||
                        (replay_->begun() && replay_->frame() >= replay_->file().frameCount)))
            return true;
        if (o_.frames && loop_.frames >= *o_.frames) return true;
        if (o_.maxSeconds && ko::Time::timeAsDouble() >= *o_.maxSeconds) return true;
        return false;
    }

    // One headless match of the loaded scene, until its result has been on screen a moment.
    // Ends early when the scene is left (the player went home).
    std::optional<MatchResult> PlayMatch(std::ostream& feedOut) {
        if (recorder) recorder->MarkFeedStart();
        MatchFeed feed(feedOut);
        feed.Reset();
        return PlayMatch(feed, feedOut, [] {});
    }

    // The same with a feed that may have heard the match's first lines already; `frameDone`
    // runs after every frame.
    std::optional<MatchResult> PlayMatch(MatchFeed& feed, std::ostream& feedOut,
                                         const std::function<void()>& frameDone) {
        double start = ko::Time::timeAsDouble();
        std::string scene = ko::SceneManager::ActiveSceneName();
        std::optional<double> doneAt;
        while (!LimitReached() && ko::Time::timeAsDouble() - start < kMatchTimeLimit) {
            loop_.Frame();
            frameDone();
            if (ko::SceneManager::ActiveSceneName() != scene) return std::nullopt;
            if (afterFrame) afterFrame(ko::Time::timeAsDouble() - start);
            if (feed.result() && !doneAt) doneAt = ko::Time::timeAsDouble();
            if (doneAt && ko::Time::timeAsDouble() - *doneAt >= kAfterResult) break;
        }
        double played = ko::Time::timeAsDouble() - start;
        if (!feed.result()) {
            // --frames or --max-seconds ended the run before the match had its result.
            if (LimitReached())
                feedOut << CutShortLine(played) << "\n";
            else
                feedOut << "no result after " << played << " s\n";
        }
        feed.PrintResult();
        return feed.result();
    }

    int Demo() {
        int played = 0;
        for (const std::string& scene : ModeScenes()) {
            out_ << "== mode " << ModeTable::FindScene(scene)->Number() << ": " << scene << " ==\n";
            ko::SceneManager::LoadScene(scene);
            PlayMatch(out_);
            ++played;
            if (LimitReached()) break;
        }
        if (played == 0) out_ << "no mode has a scene yet\n";
        return 0;
    }

    int Soak(int matches) {
        std::vector<std::string> scenes = ModeScenes();
        std::ostream quiet(nullptr);  // fifty matches of chat would drown the report
        SoakReport r = RunSoak(
            matches, scenes, [&] { PlayMatch(quiet); }, out_);
        char rate[96];
        std::snprintf(rate, sizeof rate, "%.1f matches/s (first half %.1f, second half %.1f)",
                      r.matchesPerSecond, r.firstHalfRate, r.secondHalfRate);
        out_ << "soak: " << r.matches << " matches, leaks " << r.leaks() << ", peak RSS "
             << std::lround(r.peakRssMiB) << " MiB (" << std::lround(r.peakRssAtCheckMiB) << " MiB after "
             << std::min(r.matches, kPeakCheckMatches) << "), " << rate << "\n";
        return r.leaks() == 0 ? 0 : 1;
    }

    // A headless season: plays level after level as a player would, pressing the showcase's
    // buttons and the result screen's continue button (after a won season too, so the save
    // holds the next season), until `seasons` seasons are won, a level is lost or has no
    // scene yet, or a limit is reached. Each season ends with its "season: ..." line.
    int Season(int seasons) {
        int won = 0;
        int level = 0;
        int levels = SeasonInfo{}.MaxLvInSeason;
        double idleSince = ko::Time::timeAsDouble();
        int lastPlayed = -1;  // the scene id of the level played last
        // A level's lobby may open in the frame that loads it, before its heading is printed:
        // the feed's lines wait in a buffer until the heading is out.
        std::stringstream pending;
        MatchFeed feed(pending);
        auto drain = [&] {
            std::string lines = pending.str();
            if (lines.empty()) return;
            out_ << lines;
            pending.str({});
        };
        auto stop = [&](const std::string& outcome) {
            out_ << "season: " << outcome << " at level " << level << "/" << levels << "\n";
            return 0;
        };
        while (!LimitReached()) {
            SeasonModeDirector* director = SeasonModeDirector::Instance;
            if (!director) {  // a level without a scene ends the season run
                level = UserDataController::GetLvInSeason();
                out_ << "season: level " << level << " has no scene yet; stopping\n";
                return stop("stopped");
            }
            // (After a won season the last level's scene stays under the showcase: played.)
            if (GameUIController::Instance && engine_.currentSceneId() != lastPlayed) {
                lastPlayed = engine_.currentSceneId();
                std::string scene = ko::SceneManager::ActiveSceneName();
                level = director->seasonInfo.lvInSeason;
                levels = director->seasonInfo.MaxLvInSeason;
                out_ << "== season " << director->seasonInfo.season << ", level " << level << "/" << levels
                     << ": " << scene << " (" << director->seasonInfo.alivePlayerCount << " alive) ==\n";
                drain();
                auto result = PlayMatch(feed, pending, drain);
                drain();
                feed.Reset();
                if (!result || !GameUIController::Instance) continue;
                // A lost level ends the run; a player would then choose a video or a retry.
                if (!result->win) return stop("eliminated");
                auto& hud = *GameUIController::Instance;
                ko::Button* next = hud.winBackMainBtn.get();
                const int played = lastPlayed;
                // What the played level's scene still says after its result belongs to no level.
                auto forget = [&] {
                    if (engine_.currentSceneId() == played) pending.str({});
                };
                for (int i = 0; i < 600 && next && !next->Click(); ++i) {  // shown after 1-3 s
                    loop_.Frame();
                    forget();
                }
                if (level >= levels) {
                    // Next after the last level opens the next season's showcase.
                    stop("won");
                    if (++won >= seasons) return 0;
                    idleSince = ko::Time::timeAsDouble();
                    continue;
                }
                // The next level loads once the interstitial (if one shows) is closed: frames,
                // not game time, which stands still behind a full-screen ad. (A new scene's HUD
                // may sit where the last one did: the scene's id tells them apart.)
                for (int i = 0; i < kLevelLoadFrames && SeasonModeDirector::Instance &&
                                engine_.currentSceneId() == played;
                     ++i) {
                    loop_.Frame();
                    forget();
                }
                // A level whose game has no scene ends the season run: the director is gone, and
                // the loop's head says so.
                if (!SeasonModeDirector::Instance) continue;
                if (engine_.currentSceneId() == played || !GameUIController::Instance) {
                    out_ << "season: the next level did not start; stopping\n";
                    return stop("stopped");
                }
                idleSince = ko::Time::timeAsDouble();
                continue;
            }
            // Between levels: the new-season showcase waits for its buttons.
            if (director->newSeasonShowcaseUINode && director->newSeasonShowcaseUINode->activeInHierarchy())
                for (ko::Button* b : director->newSeasonShowcaseUINode->GetComponentsInChildren<ko::Button>())
                    if (b->Click()) break;
            loop_.Frame();
            if (engine_.currentSceneId() == lastPlayed) pending.str({});  // the played level's tail
            if (ko::Time::timeAsDouble() - idleSince > 10) {
                level = director->seasonInfo.lvInSeason;
                out_ << "season: level " << level << " has no scene yet; stopping\n";
                return stop("stopped");
            }
        }
        return stop("stopped");
    }

    // Called after every frame of a match with the seconds it has run (a clip takes pictures).
    std::function<void(double)> afterFrame;
    ReplayRecorder* recorder = nullptr;  // told when a match's feed begins

    // Plays `file` back as one match: the feed and the closing line are the original's.
    int Replay(ReplayFile file, ReplayPlayer& player) {
        const ReplayStart& s = file.start;
        ko::Store& store = ko::Prefs::Get();  // a store in memory: a replay saves nothing
        for (const auto& [key, value] : s.savedInts) store.SetInt(key, value);
        for (const auto& [key, value] : s.savedStrings) store.SetString(key, value);
        bool season = s.season;
        player.Play(std::move(file));
        replay_ = &player;
        loop_.replay = &player;
        if (season) {
            // The director comes up on its first level's showcase (it loads nothing yet), is
            // put on the recorded level, and enters it as the showcase's button would.
            store.SetInt("LvInSeason", 1);
            SeasonModeDirector::EnterSeasonMode();
            for (const auto& [key, value] : player.file().start.savedInts) store.SetInt(key, value);
            if (SeasonModeDirector* director = SeasonModeDirector::Instance) {
                const ReplayStart& r = player.file().start;
                director->seasonInfo.season = r.seasonId;
                director->seasonInfo.lvInSeason = r.levelInSeason;
                director->seasonInfo.alivePlayerCount = r.aliveCount;
                director->seasonInfo.curGameMode = director->seasonInfo.GetRandomMode(r.levelInSeason);
                director->EnterCurrentLevel();
            }
            for (int i = 0; i < kLevelLoadFrames && !player.begun() && !ko::Application::quitRequested(); ++i)
                loop_.Frame();
        } else {
            ko::SceneManager::LoadScene(player.file().start.sceneName);
        }
        // The original's feed began this many frames into the match.
        for (uint32_t i = 0; player.frame() < player.file().feedStartFrame && i < kLevelLoadFrames; ++i)
            loop_.Frame();
        if (!player.begun()) {
            out_ << "knockout: the recorded match did not start\n";
            return 1;
        }
        PlayMatch(out_);
        return 0;
    }

private:
    ReplayPlayer* replay_ = nullptr;
    const Options& o_;
    std::ostream& out_;
    ko::Engine& engine_;
    FrameLoop& loop_;
};

}  // namespace

int RunGame(const Options& options, std::ostream& out, std::ostream& err) {
    const auto launched = std::chrono::steady_clock::now();
    auto wallSince = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
    };
    if (options.seed) {
        ko::Random::SetGlobalSeed(*options.seed);
        GameUtil::random.Seed(*options.seed);  // made before the command line was read
    }
    if (options.listModes) {
        // One line per mode for scripts: its number, its scene, and what it has of its own.
        for (const ModeRow& row : ModeTable::All())
            out << row.Number() << ' ' << (row.sceneName.empty() ? "-" : row.sceneName) << ' '
                << (row.HasScene() ? "scene" : "no-scene") << ' ' << (row.HasBot() ? "bot" : "no-bot")
                << '\n';
        return 0;
    }
    fs::path assets = FindAssetsDir(options.assetsDir);
    // Without the content every text would show its key: nothing a player could use.
    if (!fs::is_directory(assets)) {
        err << "knockout: no assets folder at " << assets.string()
            << (options.assetsDir.empty() ? " (give one with --assets DIR)" : "") << "\n";
        return 2;
    }
    if (options.simulate) return RunSimulateCommand(*options.simulate, out, assets);
    if (options.balance) {
        BalanceOptions balance;
        balance.matches = *options.balance;
        if (!options.outDir.empty()) balance.outDir = options.outDir;
        balance.seed = options.seed.value_or(1);
        balance.workers = options.jobs.value_or(0);
        balance.executable = fs::read_symlink("/proc/self/exe");
        balance.assetsDir = assets;
        return RunBalanceCommand(balance, out, err);
    }
    // A replay is read whole before anything else happens: a bad file changes nothing.
    std::optional<ReplayFile> replayFile;
    if (!options.replay.empty()) {
        try {
            replayFile = ReadReplayFile(options.replay);
            CheckReplayPlayable(*replayFile, KNOCKOUT_VERSION);
        } catch (const ReplayError& e) {
            err << "knockout: " << options.replay << ": " << e.what() << "\n";
            return 2;
        }
    }
    const bool adsOn = replayFile ? replayFile->start.adsOn : options.adsOn;
    // The network is one per process: a run starts from it as a fresh process has it, not with
    // an ad the run before left on screen (which would hold this run's time).
    ko::AdNetwork::Reset();
    if (!adsOn) ko::AdNetwork::SetEnabled(false);  // the SDK then reports itself not initialised

    ko::Engine engine;
    ko::Resources::SetAssetsDir(assets);
    // A replay reads and writes no saved data: it plays on a store in memory.
    fs::path dataDir = replayFile ? fs::path() : ko::PrepareDataDir(options.dataDir);
    engine.settings.dataDir = dataDir;
    std::optional<PrefsSession> prefs;
    if (!replayFile) prefs.emplace(dataDir);

    if (replayFile) {
        LanguageSetting::SetLanguage(static_cast<Localize>(replayFile->start.language));
        LanguageSetting::GetUILocalDataToDic();
    } else if (!options.lang.empty()) {
        if (auto lang = LocalizeFromName(options.lang)) {
            LanguageSetting::SetLanguage(*lang);  // this run only; nothing is stored
            LanguageSetting::GetUILocalDataToDic();
        }
    }

    // Input first, then the UI that reads it, then the renderer that draws it.
    auto& input = engine.GetSystem<ko::InputSystem>();
    engine.GetSystem<ko::UiSystem>();
    auto& render = engine.GetSystem<ko::RenderSystem>();
    engine.GetSystem<AutoplaySystem>().on = replayFile ? replayFile->start.autoplay : options.autoplay;
    auto& recorder = engine.GetSystem<ReplayRecorder>();
    auto& player = engine.GetSystem<ReplayPlayer>();
    bool demo = options.demo || options.soak;
    const bool makeClip = replayFile && !options.video.empty();
    ko::WindowOptions windowOptions;
    if (makeClip) {  // offscreen, at the clip's own size, as fast as it renders
        windowOptions.hidden = true;
        windowOptions.resizable = false;
        windowOptions.vSyncCount = 0;
    }
    bool window = !options.headless && !demo && render.OpenWindow(windowOptions);
    if (makeClip && !window) {
        err << "knockout: --video renders the match and needs a display (under X or Xvfb)\n";
        return 1;
    }
    engine.settings.headless = !window;
    if (!window) ko::AudioSystem::SetDeviceEnabled(false);  // nobody listens to a headless run
    engine.settings.drawsNothing = !window;                 // nor watches it
    if (window) {
        input.SetScreenSize(render.width(), render.height());
        input.SetWindowArea(render.area().x, render.area().y, render.windowWidth(), render.windowHeight());
    }
    if (!options.screenshot.empty() && !window) {
        err << "knockout: --screenshot needs a window (a display); nothing captured\n";
        return 1;
    }

    RegisterContent();
    // A run that skips the boot scene still gets the app-wide controllers it creates.
    bool viaBoot = !demo && !options.mode && !options.season && !replayFile &&
                   (options.scene.empty() || options.scene == shell_content::kBootScene);
    if (!viaBoot) shell_content::CreateAppSingletons();
    FrameLoop loop(engine, render, input);
    loop.timing = options.bench;
    GameRun run(options, out, engine, loop);
    struct BenchAtExit {
        bool on;
        std::ostream& out;
        FrameLoop& loop;
        std::function<double()> wall;
        bool window;
        ~BenchAtExit() {
            if (on) PrintBench(out, loop, wall(), window);
        }
    } benchAtExit{options.bench, out, loop, wallSince, window};
    if (options.soak) return run.Soak(*options.soak);
    if (replayFile) {
        // Watched or made into a clip, a replay's camera may leave the player for the action.
        auto& camera = engine.GetSystem<ReplayCamera>();
        camera.Start(window && !makeClip);
        render.SetEyeSource([&camera](const ko::Camera& c) { return camera.EyeFor(c); });
        player.viewerControls = [&camera](const ko::InputEvent& e) { return camera.TakeInput(e); };
    }
    if (makeClip) {
        ReplayClip clip(options.video, options.clipFrom.value_or(0.0),
                        options.clipTo.value_or(ReplayDuration(*replayFile)), render, err);
        if (!clip.ok()) return 1;
        loop.paced = false;
        run.afterFrame = [&](double seconds) { clip.Frame(seconds); };
        int status = run.Replay(std::move(*replayFile), player);
        run.afterFrame = nullptr;
        if (!clip.Finish(out)) return 1;
        return status;
    }
    player.showBadge = window && !makeClip;
    if (replayFile && !options.screenshot.empty()) {
        // A still of the replay at --at seconds into the match.
        double at = options.screenshotAt.value_or(0.0);
        bool taken = false, ok = false;
        run.afterFrame = [&](double seconds) {
            if (taken || seconds < at) return;
            taken = true;
            ok = render.CaptureToPng(options.screenshot);
            out << (ok ? "screenshot: " : "screenshot failed: ") << options.screenshot << "\n";
            ko::Application::Quit();
        };
        run.Replay(std::move(*replayFile), player);
        return ok ? 0 : 1;
    }
    if (replayFile) return run.Replay(std::move(*replayFile), player);
    // Every match from here on is recorded; the last one is finished when the run ends.
    ReplaySettings recording;
    recording.seed = options.seed;
    recording.autoplay = options.autoplay;
    recording.adsOn = options.adsOn;
    recorder.Start(dataDir / "replays", recording);
    run.recorder = &recorder;
    struct FinishRecording {
        ReplayRecorder& recorder;
        ~FinishRecording() { recorder.Finish(); }
    } finishRecording{recorder};
    std::optional<ReplayShare> share;
    if (window) {
        share.emplace(recorder, fs::read_symlink("/proc/self/exe"), fs::absolute(assets), dataDir / "clips");
        share->Connect(engine.GetSystem<ResultReplay>());
    }
    if (demo) return run.Demo();

    std::string start = options.scene;
    if (options.mode) {
        start = ModeTable::SceneName(static_cast<GameMode>(*options.mode));
        if (start.empty() || !ko::SceneManager::Exists(start)) {
            err << "knockout: mode " << *options.mode << " has no scene yet\n";
            return 2;
        }
    }
    if (options.season) {
        if (options.fromSeason) {
            SeasonInfo fresh;
            fresh.season = *options.fromSeason;
            fresh.SaveData();  // level 1 with the whole field
        }
        SeasonModeDirector::EnterSeasonMode();
    } else if (start.empty()) {
        start = "Boot";
    }
    if (!start.empty() && !ko::SceneManager::LoadScene(start)) {
        err << "knockout: no scene named '" << start << "'\n";
        return 2;
    }

    if (!window && options.season) return run.Season(options.seasons.value_or(1));
    // A limit only cuts the match short; the feed and the closing line are the same.
    if (!window && options.mode) {
        run.PlayMatch(out);
        return 0;
    }
    double shotAt = options.screenshotAt.value_or(0.0);
    bool homeReported = false;
    while (!run.LimitReached()) {
        if (!window && !options.frames && !options.maxSeconds && !options.season) {
            err << "knockout: nothing to show headless; try --mode N, --demo or --frames N\n";
            return options.headless ? 2 : 1;  // asked for, or no display to open a window on
        }
        loop.Frame();
        if (options.bench && !homeReported && MainUIController::Instance) {
            homeReported = true;
            out << "bench: cold_start_ms " << std::lround(wallSince() * 1000) << " (interactive home)\n";
        }
        if (!options.screenshot.empty() && ko::Time::timeAsDouble() >= shotAt) {
            bool ok = render.CaptureToPng(options.screenshot);
            (ok ? out : err) << (ok ? "screenshot: " : "knockout: screenshot failed: ") << options.screenshot
                             << "\n";
            return ok ? 0 : 1;
        }
    }
    if (!options.screenshot.empty()) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "knockout: the run ended at %.1f s, before the screenshot at %.1f s; nothing captured",
                      ko::Time::timeAsDouble(), shotAt);
        err << line << "\n";
        return 1;
    }
    return 0;
}
