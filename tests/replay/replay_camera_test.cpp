// A replay's camera leaves the player for the participant nearest the action and comes back,
// by itself or at the viewer's word, without moving anything the match reads: the feed and
// the mode's own camera are what they are without it.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "app/match_feed.h"
#include "app/replay_camera.h"
#include "content/content.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "platform/engine/resources.h"
#include "platform/input/input_tap.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/match_engine.h"
#include "ui/game_ui_controller.h"
#include "ui/player_hud.h"

namespace {

constexpr unsigned kSeed = 3;

// What one bot match showed, frame by frame.
struct Watched {
    std::string feed;
    std::vector<ko::Vector3> cameraAt;  // the mode's camera, as the game reads it
    int actionFrames = 0;               // frames in the action view with another's character
    int drawnElsewhere = 0;             // frames drawn away from the mode's camera
    bool followed = false;              // the director ever had someone to follow
    bool playerViewAtTheEnd = false;    // back on the player, drawn from the mode's camera
};

// Plays `mode`'s bot match headless; with `director` the replay camera watches it, and
// `during` runs after every frame.
Watched Play(int mode, bool director, const std::function<void(ReplayCamera&)>& during = {}) {
    Watched w;
    ko::Engine engine;
    test_support::PrepareMatchEngine(engine);
    ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
    RegisterContent();
    std::ostringstream out;
    MatchFeed feed(out);
    feed.Reset();
    ReplayCamera* camera = nullptr;
    if (director) {
        camera = &engine.GetSystem<ReplayCamera>();
        camera->Start(true);  // with its pill, as a watched window replay has
    }
    test_support::SeedMatch(kSeed);
    const std::string scene = ModeTable::SceneName(static_cast<GameMode>(mode));
    ko::SceneManager::LoadScene(scene);
    AttachModeBot(scene);
    std::optional<double> doneAt;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        engine.StepFrames(1);
        ko::Camera* main = ko::Camera::main();
        w.cameraAt.push_back(main ? main->transform().position() : ko::Vector3{});
        if (camera) {
            w.followed = w.followed || camera->following();
            if (camera->view() == ReplayCamera::View::Action && camera->subject()) {
                ++w.actionFrames;
                for (PlayerHud* bar : ko::GameObject::FindObjectsOfType<PlayerHud>()) {
                    if (bar->target == camera->subject()) {
                        EXPECT_FALSE(bar->isMineHud);
                    }
                }
            }
            if (main && camera->EyeFor(*main)) ++w.drawnElsewhere;
            if (during) during(*camera);
        }
        if (feed.result() && !doneAt) doneAt = ko::Time::timeAsDouble();
        if (doneAt && ko::Time::timeAsDouble() - *doneAt > 2.0) break;
    }
    feed.PrintResult();
    w.feed = out.str();
    if (camera) {
        ko::Camera* main = ko::Camera::main();
        w.playerViewAtTheEnd = camera->view() == ReplayCamera::View::Player && main && !camera->EyeFor(*main);
    }
    return w;
}

// A viewer who looks at the action 2 s into play and back 4 s later.
std::function<void(ReplayCamera&)> SwitchingTwice() {
    return [playFrames = 0](ReplayCamera& camera) mutable {
        GameUIController* hud = GameUIController::Instance;
        if (!hud || !hud->isStartGame) return;
        ++playFrames;
        if (playFrames == 120 || playFrames == 360) camera.Toggle();
    };
}

class ReplayCameraModeTest : public ::testing::TestWithParam<int> {};

// The modes whose camera follows the player among the other participants' characters.
TEST_P(ReplayCameraModeTest, TheActionViewFollowsAnotherAndTheMatchIsTheSame) {
    Watched plain = Play(GetParam(), false);
    ASSERT_NE(plain.feed.find("result: "), std::string::npos) << plain.feed;
    for (bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "switched by hand" : "switching by itself");
        Watched watched =
            Play(GetParam(), true, byHand ? SwitchingTwice() : std::function<void(ReplayCamera&)>{});
        EXPECT_EQ(watched.feed, plain.feed);
        EXPECT_EQ(watched.cameraAt, plain.cameraAt);  // to the last bit
        EXPECT_TRUE(watched.followed);
        if (byHand) {
            EXPECT_GT(watched.actionFrames, 180);
            EXPECT_GT(watched.drawnElsewhere, 120);
        }
        EXPECT_TRUE(watched.playerViewAtTheEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(WithCharacters, ReplayCameraModeTest, ::testing::Values(2, 3, 4));

class ReplayCameraOwnViewTest : public ::testing::TestWithParam<int> {};

// Only the player has a character, or the mode's camera already shows every contestant.
TEST_P(ReplayCameraOwnViewTest, TheOtherModesKeepTheirOwnView) {
    Watched watched = Play(GetParam(), true);
    EXPECT_NE(watched.feed.find("result: "), std::string::npos) << watched.feed;
    EXPECT_FALSE(watched.followed);
    EXPECT_EQ(watched.actionFrames, 0);
    EXPECT_EQ(watched.drawnElsewhere, 0);
}

INSTANTIATE_TEST_SUITE_P(OwnView, ReplayCameraOwnViewTest, ::testing::Values(1, 5, 6, 7, 8, 9, 10, 12));

ko::InputEvent Key(ko::Key key, bool down) {
    ko::InputEvent e;
    e.kind = ko::InputEvent::Kind::KeyChange;
    e.finger = ko::kKeyboardFinger;
    e.hasPos = false;
    e.key = key;
    e.down = down;
    e.fromWindow = true;
    return e;
}

ko::InputEvent Tap(ko::Vector2 at) {
    ko::InputEvent e;
    e.kind = ko::InputEvent::Kind::Down;
    e.finger = 0;
    e.pos = at;
    e.fromWindow = true;
    return e;
}

TEST(ReplayCameraInputTest, TheViewersChoiceHoldsAndOnlyTheCamerasInputIsTaken) {
    // What the director did a few seconds into play, when the viewer pressed C, and after.
    int frame = 0;
    std::optional<int> pressedAt;
    bool flippedToAction = false, heldWhileAutomaticWouldSwitch = true, tapOnPillFlippedBack = false;
    bool otherInputLeftAlone = true;
    Play(2, true, [&](ReplayCamera& camera) {
        ++frame;
        GameUIController* hud = GameUIController::Instance;
        if (!hud || !hud->isStartGame ||
            FakePlayerManager::Instance->MyPlayerInfo()->state != PlayerProgressState::InChallenge)
            return;
        if (!pressedAt && camera.view() == ReplayCamera::View::Player) {
            pressedAt = frame;
            otherInputLeftAlone =
                !camera.TakeInput(Key(ko::Key::Escape, true)) && !camera.TakeInput(Tap({5, 5}));
            EXPECT_TRUE(camera.TakeInput(Key(ko::Key::C, true)));
            EXPECT_TRUE(camera.TakeInput(Key(ko::Key::C, false)));  // the release changes nothing
            flippedToAction = camera.view() == ReplayCamera::View::Action && !camera.automatic();
            return;
        }
        if (!pressedAt) return;
        int since = frame - *pressedAt;
        // Left to itself it would have gone back to the player after its hold.
        if (since < 60 * 8 && camera.view() != ReplayCamera::View::Action)
            heldWhileAutomaticWouldSwitch = false;
        if (since == 60 * 8) {
            ko::GameObject* pill = ko::GameObject::Find("ReplayCamera");
            auto* rect = pill ? pill->transform().Find("Pill")->gameObject().GetComponent<ko::RectTransform>()
                              : nullptr;
            ASSERT_NE(rect, nullptr);
            EXPECT_TRUE(camera.TakeInput(Tap(rect->screenRect().center())));
            tapOnPillFlippedBack = camera.view() == ReplayCamera::View::Player;
        }
    });
    ASSERT_TRUE(pressedAt);
    EXPECT_TRUE(otherInputLeftAlone);
    EXPECT_TRUE(flippedToAction);
    EXPECT_TRUE(heldWhileAutomaticWouldSwitch);
    EXPECT_TRUE(tapOnPillFlippedBack);
}

}  // namespace
