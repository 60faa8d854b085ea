// The HUD in a real window: this test runs itself again under a virtual X server (xvfb-run,
// Mesa's software rasteriser), plays a match's screens and looks at the captured pictures.
// With KNOCKOUT_HUD_SHOTS set to a folder the pictures are kept there.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "match/fake_player_manager.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_testing.h"
#include "tests/hud/hud_window_fixture.h"
#include "ui/chat_ui_controller.h"

namespace {

using hud_window::HudWindow;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// The median brightness of a small box around a point: a panel's fill, not a glyph on it.
float Brightness(const ko::Texture& t, float fx, float fy) {
    int cx = static_cast<int>(fx * static_cast<float>(t.width)),
        cy = static_cast<int>(fy * static_cast<float>(t.height));
    std::vector<float> values;
    for (int y = cy - 5; y <= cy + 5; ++y)
        for (int x = cx - 10; x <= cx + 10; ++x) {
            ko::Color c = t.GetPixel(std::clamp(x, 0, t.width - 1), std::clamp(y, 0, t.height - 1));
            values.push_back((c.r + c.g + c.b) / 3);
        }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

TEST_F(HudWindow, TheMatchScreensReadWell) {
    if (test_support::RanUnderVirtualDisplay(hud_window::kHudWindowChild)) return;
    Open();

    // The lobby: the waiting panel in the middle.
    Scene(GameMode::CrossBridge);
    sim->RunPlayerJoinSimultor(1.0f);
    engine.StepSeconds(0.8f);
    ko::TexturePtr lobby = Shot("1_lobby");
    ASSERT_NE(lobby, nullptr);
    EXPECT_LT(Brightness(*lobby, 0.5f, 0.66f), 0.3f) << "the waiting panel, under the own row";
    EXPECT_GT(Brightness(*lobby, 0.5f, 0.35f), 0.6f) << "the scene below it";

    // Playing: clock top centre, counters top right, leaders top left, chat bottom left.
    while (!hud->isStartGame) engine.StepFrames(1);
    engine.StepSeconds(1.0f);
    for (int i = 0; i < 6; ++i) {
        EventCenter::Broadcast(
            EGameEvent::eGameEvent_ReceiveNewChatMsg,
            ChatMessageArgs(ko::Format(LanguageSetting::GetString(i % 2 ? "Common_Fail" : "Common_Survived"),
                                       sim->PlayerInfos()[static_cast<size_t>(i + 1)]->nickName)));
    }
    EventCenter::Broadcast(EGameEvent::eGameEvent_RankInfoUpdate);
    // New lines bring a feed that had faded back in; let that fade finish (the lobby's length
    // is random, so the feed may or may not have faded by now).
    engine.StepSeconds(ChatUIController::kFadeSeconds + 0.1f);
    ko::TexturePtr playing = Shot("2_playing");
    ASSERT_NE(playing, nullptr);
    EXPECT_LT(Brightness(*playing, 0.405f, 0.94f), 0.35f) << "the clock pill";
    EXPECT_LT(Brightness(*playing, 0.2f, 0.88f), 0.35f) << "the rank list";
    EXPECT_LT(Brightness(*playing, 0.89f, 0.89f), 0.45f) << "a counter";
    EXPECT_LT(Brightness(*playing, 0.12f, 0.15f), 0.6f) << "the chat feed";
    EXPECT_GT(Brightness(*playing, 0.5f, 0.45f), 0.6f) << "the middle stays clear";

    hud->ShowResultUI(true);
    engine.StepSeconds(1.7f);
    ko::TexturePtr win = Shot("3_win");
    ASSERT_NE(win, nullptr);
    EXPECT_LT(Brightness(*win, 0.06f, 0.5f), 0.25f) << "the win screen fills the screen";
    EndScene();

    Scene(GameMode::CrossRoad);
    Start(0.5f);
    ko::TexturePtr redLight = Shot("6_red_light");
    ko::Transform* stick = hud->joystickNode->transform().Find("Base");
    ASSERT_NE(stick, nullptr);
    ExpectPanel(redLight, &stick->gameObject(), nullptr, "6_red_light_stick", false);
    hud->ShowResultUI(false);
    engine.StepSeconds(1.7f);
    ko::TexturePtr lose = Shot("7_lose");
    ASSERT_NE(lose, nullptr);
    EXPECT_LT(Brightness(*lose, 0.06f, 0.5f), 0.25f) << "the loss screen fills the screen";
    EndScene();
}

}  // namespace
