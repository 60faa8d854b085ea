// One decision per match, seen from outside: every mode, played by the bot or left alone, in
// English and German, ends in exactly one line about the player in the player's own words,
// one rank that the result screen and the headless feed agree on, and a loss below every
// survivor; input after the decision changes nothing; and the saved record survives a kill
// right after the result.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/match_feed.h"
#include "content/content.h"
#include "core/mode_table.h"
#include "core/user_data_controller.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "platform/engine/format.h"
#include "platform/input/input_system.h"
#include "platform/store/prefs.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "tests/support/game_state.h"
#include "tests/support/match_engine.h"
#include "ui/game_ui_controller.h"

namespace fs = std::filesystem;

namespace {

struct Played {
    std::string feed;
    std::optional<MatchResult> result;
    double decidedAfter = -1;  // game seconds from the start of play
    float modeTime = 0;
    std::string shownRank;     // the result screen's rank text
    std::string expectedRank;  // what it should read for the decided rank
    int survivorsAtEnd = 0;    // others who survived, when the result screen was up
    // The language's lines about the player, and the others' wording with its name.
    std::string survivedYou, failYou, survivedNamed, failNamed;
    int playCount = 0;
    bool feedChangedAfterLateInput = false;
    bool outcomeChangedAfterLateInput = false;
};

// Taps, swipes, arrows and space all over the screen, as a player still fiddling would.
void Fiddle(ko::Engine& engine, float seconds) {
    auto& input = engine.GetSystem<ko::InputSystem>();
    const ko::Vector2 points[] = {{540, 400}, {200, 960}, {880, 960}, {540, 1500}, {540, 960}};
    const ko::Key keys[] = {ko::Key::Left, ko::Key::Right, ko::Key::Up, ko::Key::Space, ko::Key::A};
    double end = ko::Time::timeAsDouble() + seconds;
    for (int i = 0; ko::Time::timeAsDouble() < end; ++i) {
        const ko::Vector2 at = points[i % 5];
        input.InjectFingerDown(0, at);
        input.InjectKey(keys[i % 5], true);
        engine.StepFrames(2);
        input.InjectFingerMove(0, {at.x + 300, at.y + 200});  // a swipe
        engine.StepFrames(2);
        input.InjectFingerUp(0);
        input.InjectKey(keys[i % 5], false);
        engine.StepFrames(2);
    }
}

Played Play(GameMode mode, unsigned seed, bool bot, Localize lang) {
    Played p;
    ko::Engine engine;
    test_support::PrepareMatchEngine(engine, 1080, 1920);
    LanguageSetting::SetLanguage(lang);
    LanguageSetting::GetUILocalDataToDic();
    test_support::SeedMatch(seed);
    RegisterContent();
    std::ostringstream out;
    MatchFeed feed(out);
    feed.Reset();
    const std::string scene = ModeTable::SceneName(mode);
    EXPECT_TRUE(ko::SceneManager::LoadScene(scene));
    if (bot) AttachModeBot(scene);
    engine.StepFrames(1);
    p.modeTime = FakePlayerManager::Instance ? FakePlayerManager::Instance->ModeTimeCount() : 0;
    test_support::StepUntil(
        engine, [&] { return feed.result().has_value(); }, p.modeTime + 60);
    FakePlayerManager* sim = FakePlayerManager::Instance;
    if (!feed.result() || !sim) {
        p.feed = out.str();
        return p;
    }
    p.result = feed.result();
    p.decidedAfter = ko::Time::timeAsDouble() - sim->playStartedAt;
    const MatchOutcome decided = *CurrentOutcome();
    const std::string feedBefore = out.str();
    // The result screen shows after its beat; meanwhile the player goes on pressing.
    Fiddle(engine, 3.5f);
    p.outcomeChangedAfterLateInput = CurrentOutcome()->win != decided.win ||
                                     CurrentOutcome()->rank != decided.rank || sim->MyRank() != decided.rank;
    const std::string feedAfter = out.str();
    // Later lines about others may come; none about the player.
    p.feedChangedAfterLateInput = feedAfter.substr(0, feedBefore.size()) != feedBefore;
    GameUIController& hud = *GameUIController::Instance;
    if (decided.win) {
        p.shownRank = hud.winPanelRank ? hud.winPanelRank->text : "";
        p.expectedRank = std::to_string(decided.rank);
    } else {
        p.shownRank = hud.failPanelRank ? hud.failPanelRank->text : "";
        p.expectedRank = ko::Format(LanguageSetting::GetString("Result_Rank"), decided.rank,
                                    static_cast<int>(sim->PlayerInfos().size()));
    }
    for (const PlayerInfo* info : sim->PlayerInfos())
        if (!info->isMine && info->state == PlayerProgressState::Win) ++p.survivorsAtEnd;
    const std::string& name = sim->MyPlayerInfo()->nickName;
    p.survivedYou = LanguageSetting::GetString("Common_Survived_You");
    p.failYou = LanguageSetting::GetString("Common_Fail_You");
    p.survivedNamed = ko::Format(LanguageSetting::GetString("Common_Survived"), name);
    p.failNamed = ko::Format(LanguageSetting::GetString("Common_Fail"), name);
    p.playCount = UserDataController::PlayCount();
    p.feed = out.str();
    ko::Prefs::Close();
    return p;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct Case {
    GameMode mode;
    unsigned seed;
    bool bot;
    Localize lang;
};

std::string Name(const Case& c) {
    return ModeTable::Find(c.mode)->keyName + (c.bot ? " bot" : " idle") + " seed " + std::to_string(c.seed) +
           (c.lang == Localize::German ? " German" : " English");
}

std::vector<Case> AllModes() {
    std::vector<Case> cases;
    for (const ModeRow& row : ModeTable::All()) {
        if (!row.HasScene()) continue;
        for (bool bot : {true, false}) {
            if (bot && !row.HasBot()) continue;
            cases.push_back({row.mode, 1, bot, Localize::English});
            cases.push_back({row.mode, 2, bot, Localize::German});
        }
    }
    return cases;
}

TEST(OutcomeTest, EveryModeEndsOnceWithOneLineAboutThePlayerAndOneTrueRank) {
    const std::vector<Case> cases = AllModes();
    ASSERT_GE(cases.size(), 40u);
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c));
        Played p = Play(c.mode, c.seed, c.bot, c.lang);
        ASSERT_TRUE(p.result) << "no result; the feed:\n" << p.feed;
        // Within the mode's time and a few seconds (the card duel's three idle throws run on
        // their own 10-s stage clocks: 67.5 s for its 60).
        EXPECT_LE(p.decidedAfter, p.modeTime + 10) << "ends within the mode's time and a few seconds";

        EXPECT_EQ(Count(p.feed, p.survivedYou) + Count(p.feed, p.failYou), 1) << p.feed;
        EXPECT_EQ(Count(p.feed, p.result->win ? p.survivedYou : p.failYou), 1);
        // Never the others' wording with the player's name ("You was eliminated"), where the
        // two read differently.
        if (p.failNamed != p.failYou) {
            EXPECT_EQ(Count(p.feed, p.failNamed), 0);
        }
        if (p.survivedNamed != p.survivedYou) {
            EXPECT_EQ(Count(p.feed, p.survivedNamed), 0);
        }

        EXPECT_EQ(p.shownRank, p.expectedRank);
        EXPECT_GE(p.result->rank, 1);
        if (!p.result->win) {
            EXPECT_GT(p.result->rank, p.survivorsAtEnd) << "a loser below every survivor";
        }
        EXPECT_FALSE(p.outcomeChangedAfterLateInput);
        EXPECT_FALSE(p.feedChangedAfterLateInput);
        EXPECT_EQ(p.playCount, 1);
    }
}

// Phones end apps by killing them: a match won and the app killed on its result screen, no
// quit, no later save, keeps the match count and the streak.
TEST(OutcomeTest, AKillRightAfterTheResultKeepsTheMatchCountAndTheStreak) {
    fs::path dir = fs::temp_directory_path() / ("knockout-outcome-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ko::Engine engine;
        test_support::PrepareMatchEngine(engine);
        ko::Prefs::Open(dir);
        test_support::SeedMatch(1);
        RegisterContent();
        const std::string scene = ModeTable::SceneName(GameMode::CrossRoad);
        if (!ko::SceneManager::LoadScene(scene) || !AttachModeBot(scene)) _exit(3);
        bool decided = test_support::StepUntil(
            engine, [] { return MatchDecided(); }, 120);
        if (!decided || !CurrentOutcome()->win) _exit(4);
        engine.StepSeconds(0.5f);
        _exit(0);  // killed: no quit, no flush
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child's match did not end in a win";
    ko::Store store = ko::Store::Open(dir);
    EXPECT_EQ(store.GetInt(std::string(UserDataController::KEY_PlayCount), 0), 1);
    EXPECT_EQ(store.GetInt(std::string(UserDataController::KEY_WinCountForAI) + "_CrossRoad", 0), 1);
    fs::remove_all(dir);
}

}  // namespace
