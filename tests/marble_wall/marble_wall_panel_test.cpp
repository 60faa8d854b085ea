// The marble wall's HUD panel: three icons in the middle of the panel, each going with its
// marble, the swipe hint going with the first.
#include "modes/marble_kit/marble_panel.h"
#include "tests/hud/hud_fixture.h"

namespace {

using hud_test::HudTest;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

TEST_F(HudTest, MarbleWallIconsAreThreeInTheMiddleAndGoOneByOne) {
    Scene(GameMode::MarbleWall);
    StartMatch();
    MarblePanel* panel = CurrentMarblePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->marbleNode));
    EXPECT_FALSE(Shown(hud->modeTipsNode));
    std::vector<float> shownAt;
    for (auto& icon : panel->marbleCount)
        if (Shown(icon.get())) shownAt.push_back(icon->GetComponent<ko::RectTransform>()->anchoredPosition.x);
    EXPECT_EQ(shownAt, (std::vector<float>{-110, 0, 110}));
    EXPECT_TRUE(Shown(panel->figerTips));
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMarbleUI);
    EXPECT_FALSE(Shown(panel->marbleCount[0].get()));
    EXPECT_TRUE(Shown(panel->marbleCount[1].get()));
    EXPECT_FALSE(Shown(panel->figerTips));
}

}  // namespace
