/*
 * Drives the SeasonModeDirector without a window and checks, after a step, which scenes loaded,
 * what position is stored and what the screens show. A test may write a season, level and
 * contestant count to the store, then enters season mode and moves on through the director's own
 * calls or through taps on labelled buttons. The registered scenes append their names to a shared
 * list, so the order of loads can be compared as a whole. The director's instance, the event table
 * and the store are reached statically, which is why the fixture resets them around a test and why
 * a loop must leave season mode before it enters again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "content/shell/season_screens.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/user_data_controller.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_testing.h"
#include "progression/season_mode_director.h"

namespace {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// These names are matched letter for letter with the ones the director asks for, so the spelling
// "Chllenge" has to stay. The number after "Mode" is also the number of the mode's picture:
// Mode2_CrossRoad goes with Texture/Mode/Mode_2.
const char* const kLevelScenes[] = {"Mode1_CandyChllenge", "Mode2_CrossRoad",  "Mode3_CrossBridge",
                                    "Mode4_TugWar",        "Mode5_MarbleGame", "Mode6_CardGame",
                                    "Mode7_MarbleWall",    "Mode8_GuessOrder", "Mode9_SecretMessage",
                                    "Mode10_BossFight"};

// A headless engine on a portrait screen, the English texts, a fresh store, small level
// scenes that note when they load, the mode pictures and the director's screens.
class SeasonTest : public ::testing::Test {
protected:
    SeasonTest() {
        engine.emplace();
        // An exception thrown inside a component comes out of the frame step and fails the test
        // instead of being swallowed.
        engine->rethrowExceptions = true;
        engine->GetSystem<ko::InputSystem>().SetScreenSize(1080, 1920);
        // A test that saves no position expects season 1 with 456 contestants, so nothing stored
        // by an earlier test may carry over.
        ko::Prefs::Close();
        EventCenter::mEventTable().clear();
        ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
        // Buttons are looked up by their English labels, so the language and its texts have to be
        // in place before a screen is built.
        LanguageSetting::SetLanguage(Localize::English);
        LanguageSetting::GetUILocalDataToDic();
        for (const char* scene : kLevelScenes) {
            // Capturing the bare pointer is enough because the names are string literals, which
            // outlive the loader.
            ko::SceneManager::Register(scene, [this, scene] {
                loads.push_back(scene);
                ko::GameObject::Create("stage of " + std::string(scene));
            });
        }
        Picture("Texture/Mode/Mode_Random");
        for (int mode = 1; mode <= 10; ++mode) Picture("Texture/Mode/Mode_" + std::to_string(mode));
        ko::Resources::RegisterTemplate(SeasonModeDirector::kTemplatePath,
                                        shell_content::BuildSeasonDirector);
    }
    ~SeasonTest() override {
        engine.reset();  // the director removes its listeners as it goes
        EventCenter::mEventTable().clear();
        ko::Prefs::Close();
    }

    // The sprite carries its own path as its name, which is how LogoPictures can later tell which
    // picture a logo shows.
    static void Picture(const std::string& path) {
        auto sprite = std::make_shared<ko::Sprite>();
        sprite->name = path;
        ko::Resources::Register<ko::Sprite>(path, sprite);
    }
    // Writes the three values straight to the store with no range check, so a test can also plant
    // a damaged level. Call it before EnterSeasonMode, since the director takes its position from
    // the store on entry.
    static void SavePosition(int season, int lv, int alive) {
        UserDataController::SetSeasonId(season);
        UserDataController::SetLvInSeason(lv);
        UserDataController::SetAlivePlayerCount(alive);
    }
    static std::tuple<int, int, int> SavedPosition() {
        return {UserDataController::GetSeasonId(), UserDataController::GetLvInSeason(),
                UserDataController::GetAlivePlayerCount()};
    }
    // Looks the instance up on each call, so it follows the new director after a test has left and
    // entered again. The check is an EXPECT because ASSERT macros need a function that returns
    // void.
    SeasonModeDirector& Director() {
        EXPECT_NE(SeasonModeDirector::Instance, nullptr);
        return *SeasonModeDirector::Instance;
    }
    // Finds the button by its visible text and queues a tap at its centre; the two frames let the
    // tap be handled before this returns. A missing label ends this helper, not the test that
    // called it.
    void Tap(const char* label) {
        ko::Button* button = ko::ui::FindButtonByLabel(label);
        ASSERT_NE(button, nullptr) << label;
        ko::ui::QueueTap(ko::ui::ScreenCenter(*button));
        engine->StepFrames(2);
    }
    // A reference that was never set counts as not shown, and so does a node whose parent is
    // switched off.
    static bool Shown(const ko::Ref<ko::GameObject>& node) { return node && node->activeInHierarchy(); }
    std::vector<std::string> LogoPictures() {
        std::vector<std::string> names;
        // A logo without a sprite gives an empty string, so the list keeps one entry per logo and
        // its positions stay comparable.
        for (auto& logo : Director().ModeLogoImgs) names.push_back(logo->sprite ? logo->sprite->name : "");
        return names;
    }
    // Turns the level markers into words: green for a level passed, yellow for the current one,
    // white for those ahead. At level 4 of 6 that reads green, green, green, yellow, white, white.
    // A different tint becomes "other" and fails the comparison.
    std::vector<std::string> MarkerColours() {
        std::vector<std::string> colours;
        for (auto& marker : Director().lvImgs) {
            ko::Color c = marker->color;
            colours.push_back(c == ko::Color::green()    ? "green"
                              : c == ko::Color::yellow() ? "yellow"
                              : c == ko::Color::white()  ? "white"
                                                         : "other");
        }
        return colours;
    }

    // Held in an optional so that the destructor can end the engine, and the director with it,
    // before the event table is cleared.
    std::optional<ko::Engine> engine;
    std::vector<std::string> loads;
};

std::vector<std::string> Pictures(std::initializer_list<int> modes) {
    std::vector<std::string> names;
    for (int m : modes) names.push_back("Texture/Mode/Mode_" + std::to_string(m));
    return names;
}

TEST_F(SeasonTest, AFreshSeasonOpensWithTheShowcaseWhoseLogosTurnOneAfterAnother) {
    EXPECT_FALSE(SeasonModeDirector::IsSeasonMode());
    SeasonModeDirector::EnterSeasonMode();
    SeasonModeDirector::EnterSeasonMode();  // no second director
    ASSERT_TRUE(SeasonModeDirector::IsSeasonMode());
    // The true argument counts inactive objects too, so a hidden second director would be found.
    EXPECT_EQ(ko::GameObject::FindObjectsOfType<SeasonModeDirector>(true).size(), 1u);
    engine->StepFrames(1);

    SeasonModeDirector& d = Director();
    // A season at its first level waits in the showcase; a scene loads at once only when a season
    // is already under way.
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(Shown(d.newSeasonShowcaseUINode));
    EXPECT_FALSE(Shown(d.seasonInfoHudUINode));
    EXPECT_FALSE(Shown(d.modeLogosNode));
    EXPECT_FALSE(Shown(d.bgMask));
    EXPECT_EQ(d.modeCanvas->sortingOrder, 10);
    EXPECT_EQ(d.seasonTxtInShowcase->text, "Season 1");
    EXPECT_EQ(ko::ui::FindButtonByLabel("Start the season"), nullptr) << "reveal first";

    Tap("Reveal the games");
    EXPECT_TRUE(Shown(d.modeLogosNode));
    EXPECT_EQ(LogoPictures(), std::vector<std::string>(6, "Texture/Mode/Mode_Random"));
    // The logos turn in sequence, so at 0.45 s the first two show their modes while the sixth
    // still has the random picture. After 1.2 s more, 1.65 s in all, the six have turned and their
    // x scale is back at 1.
    engine->StepSeconds(0.45f);  // the first two logos have turned, the rest wait their turn
    auto midway = LogoPictures();
    EXPECT_EQ(midway[0], "Texture/Mode/Mode_2");
    EXPECT_EQ(midway[1], "Texture/Mode/Mode_1");
    EXPECT_EQ(midway[5], "Texture/Mode/Mode_Random");
    engine->StepSeconds(1.2f);
    EXPECT_EQ(LogoPictures(), Pictures({2, 1, 4, 3, 5, 10}));
    for (auto& logo : d.ModeLogoImgs) EXPECT_FLOAT_EQ(logo->transform().localScale().x, 1);

    Tap("Start the season");
    EXPECT_EQ(loads, std::vector<std::string>{"Mode2_CrossRoad"});
    // An ASSERT, because d was taken before the scene changed: if the director had gone with the
    // old scene, the checks below would read a dead object.
    ASSERT_EQ(SeasonModeDirector::Instance, &d) << "the director survives the level's scene";
    EXPECT_FALSE(Shown(d.newSeasonShowcaseUINode));
    EXPECT_TRUE(Shown(d.seasonInfoHudUINode));
    EXPECT_TRUE(Shown(d.bgMask));
    // The canvas drops from 10 to -1 once a level runs, so the season's screens no longer sort
    // above canvases of order 0.
    EXPECT_EQ(d.modeCanvas->sortingOrder, -1);
    EXPECT_EQ(d.seasonTxtInGame->text, "Season 1");
    EXPECT_EQ(d.aliveTxt->text, ": 456");
    EXPECT_EQ(MarkerColours(),
              (std::vector<std::string>{"yellow", "white", "white", "white", "white", "white"}));
}

TEST_F(SeasonTest, WinningALevelPlaysTheNextWithAboutHalfTheContestants) {
    SeasonModeDirector::EnterSeasonMode();
    Director().EnterCurrentLevel();
    Director().EnterNextLevel();
    SeasonModeDirector& d = Director();
    EXPECT_EQ(loads, (std::vector<std::string>{"Mode2_CrossRoad", "Mode1_CandyChllenge"}));
    EXPECT_EQ(d.seasonInfo.lvInSeason, 2);
    EXPECT_EQ(d.seasonInfo.curGameMode, GameMode::CandyChallenge);
    int alive = d.seasonInfo.alivePlayerCount;
    // The bounds are 40 % and 60 % of 456, which are 182.4 and 273.6, cut to whole numbers.
    EXPECT_GE(alive, 182);
    EXPECT_LE(alive, 273);
    EXPECT_EQ(SavedPosition(), std::make_tuple(1, 2, alive));
    EXPECT_EQ(d.aliveTxt->text, ": " + std::to_string(alive));
    EXPECT_EQ(MarkerColours(),
              (std::vector<std::string>{"green", "yellow", "white", "white", "white", "white"}));

    // The draw spans the whole range: both ends come close over many levels.
    int fewest = 456, most = 0;
    // Putting the level and the count back by hand makes each trial the same step from level 1 to
    // level 2. Of the 92 whole numbers from 182 to 273, 14 lie below 196 and 14 above 259, so with
    // an even draw 200 trials are practically certain to reach both ends.
    for (int trial = 0; trial < 200; ++trial) {
        d.seasonInfo.lvInSeason = 1;
        d.seasonInfo.alivePlayerCount = 456;
        d.EnterNextLevel();
        EXPECT_GE(d.seasonInfo.alivePlayerCount, 182);
        EXPECT_LE(d.seasonInfo.alivePlayerCount, 273);
        fewest = std::min(fewest, d.seasonInfo.alivePlayerCount);
        most = std::max(most, d.seasonInfo.alivePlayerCount);
    }
    EXPECT_LT(fewest, 196) << "below 43 % of 456";
    EXPECT_GT(most, 259) << "above 57 % of 456";
}

TEST_F(SeasonTest, TheSixthLevelIsAlwaysADuel) {
    // Halving would give tens of thousands from 100000 and about one from 2, yet each of these
    // starts must end at exactly 2.
    for (int before : {456, 3, 2, 100000}) {
        SavePosition(1, 5, before);
        SeasonModeDirector::EnterSeasonMode();
        engine->StepFrames(1);
        Director().EnterNextLevel();
        EXPECT_EQ(Director().seasonInfo.lvInSeason, 6);
        EXPECT_EQ(Director().seasonInfo.alivePlayerCount, 2) << before;
        // Entering at level 5 has already loaded that level's scene, and the list grows over the
        // loop, so only its last entry is compared.
        EXPECT_EQ(loads.back(), "Mode10_BossFight");
        EXPECT_EQ(SavedPosition(), std::make_tuple(1, 6, 2));
        // Without leaving, and a frame for the director to go, the next EnterSeasonMode would find
        // it still there and not take up the newly saved position.
        Director().ExitSeasonMode();
        engine->StepFrames(1);
    }
}

TEST_F(SeasonTest, WinningTheLastLevelOfSeasonTwentyStartsSeasonTwentyOneFromRowOne) {
    SavePosition(20, 6, 2);
    SeasonModeDirector::EnterSeasonMode();
    engine->StepFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"Mode10_BossFight"}) << "a season in progress resumes at once";
    SeasonModeDirector& d = Director();

    d.EnterNextLevel();
    engine->StepFrames(1);
    EXPECT_EQ(loads.size(), 1u) << "the showcase comes over the finished match";
    EXPECT_EQ(d.seasonInfo.season, 21);
    EXPECT_EQ(d.seasonInfo.lvInSeason, 1);
    EXPECT_EQ(d.seasonInfo.alivePlayerCount, 456);
    // Season 21 opens with the same mode as season 1, and the six pictures checked further down
    // are those of season 1 as well.
    EXPECT_EQ(d.seasonInfo.curGameMode, GameMode::CrossRoad);
    EXPECT_EQ(SavedPosition(), std::make_tuple(21, 1, 456));
    EXPECT_TRUE(Shown(d.newSeasonShowcaseUINode));
    EXPECT_FALSE(Shown(d.seasonInfoHudUINode));
    EXPECT_EQ(d.seasonTxtInShowcase->text, "Season 21");

    // First the season just won: its moment over the showcase, until the player moves on.
    ASSERT_TRUE(d.seasonComplete);
    EXPECT_TRUE(d.seasonComplete->IsShown());
    // The closing screen names the season just won, 20, while the showcase beneath it already
    // reads 21 and the store already holds 21.
    EXPECT_EQ(d.seasonComplete->seasonText->text, "Season 20");
    EXPECT_NE(ko::ui::FindTextContaining("Season complete!"), nullptr);
    Tap("On to the next season");
    EXPECT_FALSE(d.seasonComplete->IsShown());

    Tap("Reveal the games");
    engine->StepSeconds(1.6f);
    EXPECT_EQ(LogoPictures(), Pictures({2, 1, 4, 3, 5, 10}));
    Tap("Start the season");
    EXPECT_EQ(loads.back(), "Mode2_CrossRoad");
}

TEST_F(SeasonTest, LosingReplaysTheSameLevelAndKeepsTheSavedSeason) {
    SavePosition(3, 4, 57);
    SeasonModeDirector::EnterSeasonMode();
    engine->StepFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"Mode8_GuessOrder"});  // row 3, level 4
    SeasonModeDirector& d = Director();
    EXPECT_EQ(d.aliveTxt->text, ": 57");
    EXPECT_EQ(MarkerColours(),
              (std::vector<std::string>{"green", "green", "green", "yellow", "white", "white"}));

    // A loss is replayed through EnterCurrentLevel, which loads the scene again without a new
    // draw: level 4 and the 57 contestants stay as they were.
    d.EnterCurrentLevel();
    engine->StepFrames(1);
    EXPECT_EQ(loads, (std::vector<std::string>{"Mode8_GuessOrder", "Mode8_GuessOrder"}));
    EXPECT_EQ(SavedPosition(), std::make_tuple(3, 4, 57));
    EXPECT_EQ(d.aliveTxt->text, ": 57");
}

TEST_F(SeasonTest, LeavingKeepsThePositionForTheNextEntry) {
    SeasonModeDirector::EnterSeasonMode();
    Director().EnterCurrentLevel();
    Director().EnterNextLevel();
    // The count is drawn at random, so it is noted before leaving to be compared with what the
    // next entry reads back.
    int alive = Director().seasonInfo.alivePlayerCount;
    Director().ExitSeasonMode();
    engine->StepFrames(1);
    EXPECT_FALSE(SeasonModeDirector::IsSeasonMode());
    // The ids must be absent from the table altogether; an entry left behind with an empty
    // listener list would fail too.
    for (EGameEvent id : {EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, EGameEvent::eGameEvent_StartGame,
                          EGameEvent::eGameEvent_TimeOver, EGameEvent::StageComplete})
        EXPECT_FALSE(EventCenter::mEventTable().contains(id)) << ToString(id);

    loads.clear();
    SeasonModeDirector::EnterSeasonMode();
    engine->StepFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"Mode1_CandyChllenge"});
    EXPECT_EQ(Director().seasonInfo.alivePlayerCount, alive);
}

// Staying in season mode over a scene the level never replaced would leave the season's
// screens up and make every later start of the season do nothing.
TEST_F(SeasonTest, ALevelWithoutASceneLoadsNothingAndEndsTheSeasonRun) {
    SavePosition(2, 3, 120);
    SeasonModeDirector::EnterSeasonMode();
    engine->StepFrames(1);
    ASSERT_EQ(loads, std::vector<std::string>{"Mode3_CrossBridge"});
    // Created after the level's scene has loaded, this object would be swept away by another load,
    // so finding it later shows that the scene was not replaced.
    ko::GameObject::Create("home screen");
    // Changes the mode in memory alone. The stored position still says season 2, level 3, which is
    // why the entry at the end loads Mode3_CrossBridge again.
    Director().seasonInfo.curGameMode = GameMode::TextOrDie;  // a mode no season table names
    Director().EnterCurrentLevel();
    engine->StepFrames(1);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_NE(ko::GameObject::Find("home screen"), nullptr) << "the current scene stays";
    EXPECT_FALSE(SeasonModeDirector::IsSeasonMode());
    EXPECT_EQ(ko::GameObject::FindObjectsOfType<SeasonModeDirector>(true).size(), 0u);
    EXPECT_EQ(SavedPosition(), std::make_tuple(2, 3, 120));

    SeasonModeDirector::EnterSeasonMode();  // the next start tries the level again
    engine->StepFrames(1);
    EXPECT_EQ(loads, (std::vector<std::string>{"Mode3_CrossBridge", "Mode3_CrossBridge"}));
    EXPECT_TRUE(SeasonModeDirector::IsSeasonMode());
}

// A level the game never stores starts its season over instead of replaying a level that
// does not exist on every entry.
TEST_F(SeasonTest, ADamagedLevelIsRepairedToTheStartOfItsSeason) {
    // 0 and 7 sit just outside the valid levels 1 to 6, and the two int limits catch arithmetic
    // done on the level before its range is checked.
    for (int stored : {0, 7, 99, -3, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(stored);
        loads.clear();
        SavePosition(2, stored, 31);
        std::vector<std::string> lines;
        auto previous = ko::Debug::SetSink([&](std::string_view line) { lines.emplace_back(line); });
        SeasonModeDirector::EnterSeasonMode();
        engine->StepFrames(1);
        // The sink writes into a list local to this turn of the loop, so the previous one is put
        // back before that list goes away.
        ko::Debug::SetSink(previous);
        SeasonModeDirector& d = Director();
        EXPECT_EQ(d.seasonInfo.lvInSeason, 1);
        EXPECT_EQ(d.seasonInfo.curGameMode, GameMode::CandyChallenge) << "row 2, level 1";
        // The contestants go back to 456 along with the level, replacing the stored 31, while
        // season 2 is kept.
        EXPECT_EQ(SavedPosition(), std::make_tuple(2, 1, 456)) << "the repair is stored";
        EXPECT_TRUE(loads.empty());
        EXPECT_TRUE(Shown(d.newSeasonShowcaseUINode)) << "the season's start";
        // No "Error lv" line may appear, so the level has to be repaired before it is used to look
        // up a mode.
        for (const std::string& line : lines) EXPECT_EQ(line.find("Error lv"), std::string::npos) << line;
        d.ExitSeasonMode();
        engine->StepFrames(1);
    }
}

TEST_F(SeasonTest, AContentTemplateReplacesTheBuiltInDirectorAndMissingScreensAreSkipped) {
    int built = 0;
    // Registering under the same path takes the place of the fixture's template. This director has
    // none of its screen references set, so the calls below run with no logos, texts or panels to
    // update.
    ko::Resources::RegisterTemplate(SeasonModeDirector::kTemplatePath,
                                    [&](ko::Transform* parent) -> ko::GameObject& {
                                        ++built;
                                        ko::GameObject& obj = ko::GameObject::Create("bare director", parent);
                                        obj.AddComponent<SeasonModeDirector>();
                                        return obj;
                                    });
    SeasonModeDirector::EnterSeasonMode();
    EXPECT_EQ(built, 1);
    SeasonModeDirector& d = Director();
    EXPECT_EQ(d.gameObject().name, "bare director");
    d.ShowNewSeasonModes();
    d.EnterCurrentLevel();
    d.EnterNextLevel();
    // Two seconds outlast the turning of the logos, so a timed step that stumbled over a missing
    // screen would throw here.
    engine->StepSeconds(2);
    EXPECT_EQ(loads, (std::vector<std::string>{"Mode2_CrossRoad", "Mode1_CandyChllenge"}));
}

}  // namespace
