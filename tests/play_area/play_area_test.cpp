// The HUD keeps what each mode marks as its play area in sight: its tip, clock, lobby panel
// and the season bar move off it, and none of its panels covers it at the mode's key moments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "content/shell/season_screens.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/boss_fight/boss_fight_panel.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "progression/season_mode_director.h"
#include "tests/support/match_engine.h"
#include "ui/game_ui_controller.h"
#include "ui/hud_keep_clear.h"
#include "ui/player_hud.h"

namespace {

using keep_clear::Shift;

// Shift returns how far to move the box in y, with 12 units kept between it and an area. For an
// area at 580..680 the box's top may go down to 568, a shift of -32, or its bottom up to 692, a
// shift of 192; the smaller move wins.
TEST(KeepClearShiftTest, MovesToTheNearestClearPlaceInsideItsLane) {
    const ko::Rect box{100, 500, 400, 100};  // y 500..600
    struct Case {
        const char* what;
        std::vector<ko::Rect> areas;
        // The moved box must lie wholly between these. With low at 480, the shift of -32 would put
        // the bottom at 468, so the box has to go up by 192 instead.
        float low, high;
        float expected;
        // A box already moved is not sent to a nearer place while it is still clear. At -40 it
        // spans 460..560, 20 below an area starting at 580, and stays there although -32 would do;
        // this keeps a piece from jittering as an area moves.
        float current = 0;  // the shift it has now
    };
    // The expected values are written as area edge, gap, box edge. In the case with no gap big
    // enough, the space between 480 and 560 is only 80 for a box of 100, so it goes past the upper
    // area, to 672.
    const Case cases[] = {
        {"nothing marked", {}, 0, 1000, 0},
        {"an area beside it", {{600, 500, 100, 100}}, 0, 1000, 0},
        {"an area over its top: down is nearer", {{0, 580, 800, 100}}, 0, 1000, 580 - 12 - 600},
        {"an area over its bottom: up is nearer", {{0, 420, 800, 100}}, 0, 1000, 520 + 12 - 500},
        {"the lane's bottom stops it: up instead", {{0, 580, 800, 100}}, 480, 1000, 680 + 12 - 500},
        {"two areas: the gap between them", {{0, 560, 800, 100}, {0, 300, 800, 100}}, 0, 700, 560 - 12 - 600},
        {"no gap big enough: past both", {{0, 560, 800, 100}, {0, 380, 800, 100}}, 0, 1000, 660 + 12 - 500},
        {"moved already and still clear there: it stays", {{0, 580, 800, 100}}, 0, 1000, -40, -40},
        {"moved already, the area gone: home", {}, 0, 1000, 0, -40},
        {"moved already, the area came over it: the nearest clear place",
         {{0, 540, 800, 100}},
         0,
         1000,
         540 - 12 - 600,
         -40},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Shift(box, c.areas, c.low, c.high, c.current), c.expected) << c.what;

    // No room at all: it stays where it covers the least.
    float shift = Shift(box, {{0, 0, 800, 1000}}, 0, 1000);
    // The area fills the whole lane, so the box is covered equally wherever it goes and keeps its
    // home place.
    EXPECT_FLOAT_EQ(shift, 0);
}

// A piece a mark lets over it stays at its place there; every other piece still gives way.
TEST(KeepClearPlacerTest, APieceTheMarkAllowsStaysOverIt) {
    ko::Engine engine;
    test_support::PrepareMatchEngine(engine, 1080, 1920);
    ko::GameObject& root = ko::GameObject::Create("Hud");
    root.AddComponent<ko::Canvas>();
    // The pieces are 400 wide and placed 500 apart, so they never overlap each other, while one
    // mark 1000 wide can lie under both.
    auto piece = [&root](const char* name, float x) -> ko::RectTransform& {
        ko::GameObject& obj = ko::GameObject::Create(name, &root.transform());
        auto& rect = obj.AddComponent<ko::RectTransform>();
        rect.sizeDelta = {400, 100};
        rect.anchoredPosition = {x, -300};
        return rect;
    };
    ko::RectTransform& ownBar = piece("OwnBar", -250);
    ko::RectTransform& tip = piece("Tip", 250);
    ko::GameObject& fighter = ko::GameObject::Create("Fighter");
    HudKeepClear& mark = fighter.AddComponent<HudKeepClear>();
    mark.canvasArea = ko::Rect{40, 560, 1000, 150};  // under both pieces' design places
    // Matched against the name of the piece's object, so the two strings must stay the same.
    mark.mayCover = {"OwnBar"};
    auto& placer = root.AddComponent<KeepClearPlacer>();
    placer.lanes.push_back({{&ownBar}, 0, 0});
    placer.lanes.push_back({{&tip}, 0, 0});
    engine.StepFrames(1);
    placer.Place();
    EXPECT_FLOAT_EQ(ownBar.anchoredPosition.y, -300);
    EXPECT_NE(tip.anchoredPosition.y, -300);
    // A changed y alone would not prove that the tip is clear, so the final rectangles are
    // compared on screen.
    ko::Rect tipRect = tip.screenRect(), fighterRect = *mark.ScreenRect(1.0f);
    EXPECT_FALSE(keep_clear::Overlap(tipRect, fighterRect));
}

// --- every mode ------------------------------------------------------------------------------

struct ModeCase {
    // Each mode is tried alone and inside a season, since the season adds a bar of its own to the
    // screen.
    GameMode mode;
    bool season;
};

// Test names must be unique and may hold only letters, digits and underscores. The suffix keeps a
// mode's two cases apart, and a mode without a row falls back to its number.
std::string Name(const ::testing::TestParamInfo<ModeCase>& info) {
    const ModeRow* row = ModeTable::Find(info.param.mode);
    return (row ? row->keyName : std::to_string(static_cast<int>(info.param.mode))) +
           (info.param.season ? "_Season" : "");
}

struct LaterMoment {
    GameMode mode;
    const char* what;
    // A plain function pointer, so the lambda can capture nothing and has to find the state
    // through the global instances. It is polled between frames.
    bool (*reached)();
    std::vector<std::string> panelsBesideTheTip;  // shown then, and never under the tip
};
const LaterMoment kLaterMoments[] = {
    {GameMode::BossFight,
     "at the fight's tip",
     [] {
         // The controller or the panel may not exist yet while this is polled; either one missing
         // counts as not reached.
         GameUIController* hud = GameUIController::Instance;
         BossFightPanel* panel = hud ? hud->ModePanelAs<BossFightPanel>() : nullptr;
         return panel && panel->isFight;
     },
     {"PlayerFightBar", "BossFightBar"}},
};

class PlayAreaTest : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        test_support::PrepareMatchEngine(engine, 1080, 1920);
        test_support::SeedMatch(3);
        RegisterContent();
    }
    // Season mode is left and one more frame run while the engine member is still alive; it is
    // destroyed only after this returns.
    void TearDown() override {
        if (SeasonModeDirector::Instance) SeasonModeDirector::Instance->ExitSeasonMode();
        engine.StepFrames(1);
    }

    // The rectangles of the HUD's panels that are up now: every shown piece of the HUD
    // canvas a player could see, and the season bar.
    static std::vector<std::pair<std::string, ko::Rect>> ShownPanels() {
        std::vector<std::pair<std::string, ko::Rect>> shown;
        GameUIController* hud = GameUIController::Instance;
        ko::Transform* canvas = hud ? hud->transform().Find("HudCanvas") : nullptr;
        if (!canvas) return shown;
        // Only direct children of the canvas are measured, each by its own rectangle. Hidden ones
        // and the container of the player HUDs are passed over.
        for (ko::Transform* child : canvas->children()) {
            ko::GameObject& piece = child->gameObject();
            if (!piece.activeInHierarchy() || piece.name == PlayerHud::kContainerName) continue;
            // A faded feed lets the scene through.
            if (auto* group = piece.GetComponent<ko::CanvasGroup>();
                group && group->alpha <= KeepClearPlacer::kCoveringAlpha)
                continue;
            // Texts alone (the countdown digits) are not panels; an empty one shows nothing.
            if (!piece.GetComponent<ko::Image>() && piece.GetComponentsInChildren<ko::Image>().empty())
                continue;
            if (auto* rect = piece.GetComponent<ko::RectTransform>())
                shown.emplace_back(piece.name, rect->screenRect());
        }
        SeasonModeDirector* director = SeasonModeDirector::Instance;
        // The season bar is reached through the director, not the canvas, so it is added by hand
        // under a fixed name. That name is what a mark's list of allowed pieces is compared with.
        if (director && director->seasonInfoHudUINode && director->seasonInfoHudUINode->activeInHierarchy())
            shown.emplace_back(
                "SeasonBar", director->seasonInfoHudUINode->GetComponent<ko::RectTransform>()->screenRect());
        return shown;
    }

    void ExpectClear(const char* moment) {
        // This is the member, which stays true once any moment has found a mark. The vector of the
        // same name declared below hides it for the rest of the function.
        marked = marked || !ko::GameObject::FindObjectsOfType<HudKeepClear>().empty();
        std::vector<ko::Ref<HudKeepClear>> marks;
        for (HudKeepClear* mark : ko::GameObject::FindObjectsOfType<HudKeepClear>()) marks.emplace_back(mark);
        std::vector<HudKeepClear::Area> marked = HudKeepClear::ScreenMarks(marks, 1.0f);
        // The areas are asked for panel by panel because a mark may let certain pieces lie over
        // it.
        for (const auto& [name, panel] : ShownPanels())
            for (const ko::Rect& area : HudKeepClear::AreasOff(marked, name))
                EXPECT_FALSE(keep_clear::Overlap(panel, area))
                    << moment << ": " << name << " (" << panel.x << ", " << panel.y << ", " << panel.width
                    << " x " << panel.height << ") covers the play area (" << area.x << ", " << area.y << ", "
                    << area.width << " x " << area.height << ")";
    }

    ko::Engine engine;
    bool marked = false;
};

TEST_P(PlayAreaTest, NoPanelCoversThePlayAreaAtTheTipOrMidPlay) {
    const ModeCase c = GetParam();
    const std::string scene = ModeTable::SceneName(c.mode);
    ASSERT_FALSE(scene.empty());
    if (c.season) {
        shell_content::BuildSeasonDirector(nullptr);
        ASSERT_NE(SeasonModeDirector::Instance, nullptr);
        // The level and the mode are set before entering, because entering goes to the scene of
        // the current mode. The scene check below then holds for both routes.
        SeasonModeDirector::Instance->seasonInfo.lvInSeason = 2;
        SeasonModeDirector::Instance->seasonInfo.curGameMode = c.mode;
        SeasonModeDirector::Instance->EnterCurrentLevel();
    } else {
        ASSERT_TRUE(ko::SceneManager::LoadScene(scene));
    }
    engine.StepFrames(1);
    ASSERT_EQ(ko::SceneManager::ActiveSceneName(), scene);
    AttachModeBot(scene);

    ASSERT_TRUE(test_support::StepUntil(
        engine, [] { return GameUIController::Instance && GameUIController::Instance->isStartGame; }, 15));
    engine.StepFrames(30);  // the tip has popped up
    ExpectClear("at the tip");
    engine.StepFrames(6 * 60);  // mid-play
    // A match may be over by now, in which case the mid-play check does not apply and is skipped.
    if (GameUIController::Instance && !GameUIController::Instance->endGame) ExpectClear("mid-play");
    // A mode whose play changes scene later has a tip of its own there.
    for (const LaterMoment& later : kLaterMoments) {
        if (later.mode != c.mode) continue;
        ASSERT_TRUE(test_support::StepUntil(engine, later.reached, 60)) << later.what;
        engine.StepFrames(30);
        ExpectClear(later.what);
        auto shown = ShownPanels();
        // Returns a pointer into the list held by the enclosing scope, so that list must not
        // change while the result is in use. Null means the panel is not up.
        auto find = [&shown](const std::string& name) -> const ko::Rect* {
            for (const auto& [piece, rect] : shown)
                if (piece == name) return &rect;
            return nullptr;
        };
        const ko::Rect* tip = find("ModeTips");
        ASSERT_NE(tip, nullptr) << later.what;
        for (const std::string& name : later.panelsBesideTheTip) {
            const ko::Rect* panel = find(name);
            ASSERT_NE(panel, nullptr) << name;
            // The bars are not marked areas, so ExpectClear says nothing about the tip lying over
            // them; they are compared with it directly.
            EXPECT_FALSE(keep_clear::Overlap(*tip, *panel)) << later.what << ": the tip covers " << name;
        }
    }
    // Without this a mode that marks nothing would pass, as there would be no area to compare any
    // panel with.
    EXPECT_TRUE(marked) << "the mode marks nothing to keep in sight";
}

// Modes without a scene are left out because the test needs one to load. Each of the others gives
// two cases, plain and season.
std::vector<ModeCase> Cases() {
    std::vector<ModeCase> cases;
    for (const ModeRow& row : ModeTable::All()) {
        if (!row.HasScene()) continue;
        cases.push_back({row.mode, false});
        cases.push_back({row.mode, true});
    }
    return cases;
}

// GoogleTest calls Cases while registering the tests, before any SetUp has run, so the mode table
// must be readable without an engine.
INSTANTIATE_TEST_SUITE_P(EveryMode, PlayAreaTest, ::testing::ValuesIn(Cases()), Name);

}  // namespace
