// Red light's HUD panel: the lamp comes with the first green light, drains its green time and
// turns red; the panel in a real window.
#include "modes/red_light/red_light_panel.h"
#include "modes/red_light/red_light_events.h"
#include "tests/hud/hud_fixture.h"
#include "tests/hud/hud_window_fixture.h"

namespace {

using hud_test::HudTest;
using hud_window::HudWindow;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// Both tests send the doll's phase broadcasts by hand and look at the lamp the HUD built for this
// mode, one through its fields and one through a picture. The match has to be started before the
// panel is fetched, and the value sent with the writing phase is the green time in seconds that
// the fill drains over.
TEST_F(HudTest, RedLightLampDrainsTheGreenTimeThenTurnsRed) {
    Scene(GameMode::CrossRoad);
    StartMatch();
    RedLightPanel* lamp = hud->ModePanelAs<RedLightPanel>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(Shown(lamp->lightNode)) << "no lamp before the first green light";
    EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterWriting, 2.0f);
    EXPECT_TRUE(Shown(lamp->lightNode));
    EXPECT_EQ(lamp->lightText->text, "Green light");
    engine.StepSeconds(1.0f);
    EXPECT_NEAR(lamp->greenTimeFill->fillAmount(), 0.5f, 0.02f);
    // This brings the total to 2.05 s, just past the 2 s of green. The lamp turns red on its own
    // count, with no turning or watching phase broadcast.
    engine.StepSeconds(1.05f);
    EXPECT_EQ(lamp->lightText->text, "Red light");
    EXPECT_FALSE(Shown(lamp->greenLightImage.get()));
    EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterTurningToBack, 0.5f);
    EXPECT_EQ(lamp->lightText->text, "Green light");
    EXPECT_TRUE(Shown(lamp->greenLightImage.get()));
    EXPECT_FLOAT_EQ(lamp->greenTimeFill->fillAmount(), 1.0f);
}

TEST_F(HudWindow, RedLightLampReadsWell) {
    if (test_support::RanUnderVirtualDisplay(hud_window::kHudWindowChild)) return;
    Open();
    Scene(GameMode::CrossRoad);
    Start(0.5f);
    EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterWriting, 3.0f);
    // One second of three leaves the fill about two thirds full, so the picture shows it partly
    // drained.
    engine.StepSeconds(1.0f);
    RedLightPanel* lamp = hud->ModePanelAs<RedLightPanel>();
    ASSERT_NE(lamp, nullptr);
    ExpectPanel(Shot("6_red_light"), lamp->lightNode.get(), lamp->lightText.get(), "6_red_light");
    EndScene();
}

}  // namespace
