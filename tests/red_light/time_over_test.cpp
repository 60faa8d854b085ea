// The time-out in the loaded scene, the match shortened to 12 s: whoever is still on the
// field is shot, the local runner and every simulated runner alike, each with a tracer of its
// own, a chat line and a haptic pulse; the result screen shows the loss.
#include "core/game_mode_define.h"
#include "platform/device/haptics_backend.h"
#include "red_light_fixture.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

namespace red_light_test {
namespace {

class TimeOverTest : public RedLightSceneTest {
protected:
    TimeOverTest() : savedTime(GameModeDefine::Mode2_CrossRoad_TimeCount) {
        GameModeDefine::Mode2_CrossRoad_TimeCount = 12;
        ko::Haptics::SetSupportedOverride(true);
        ko::GameObject::Create("VibrateController").AddComponent<VibrateController>().virateEnabled = true;
    }
    ~TimeOverTest() override {
        GameModeDefine::Mode2_CrossRoad_TimeCount = savedTime;
        ko::Haptics::SetSupportedOverride(std::nullopt);
    }
    float savedTime;
};

TEST_F(TimeOverTest, EveryoneStillOnTheFieldIsShotWithATracerALineAndAPulseEach) {
    Load(5);
    std::vector<PlayerInfo*> onField;
    unsigned long long pulsesBefore = 0;
    size_t chatBefore = 0;
    bus.onTimeOver = [&] {
        for (PlayerInfo* p : Sim().PlayerInfos())
            if (p->state == PlayerProgressState::InChallenge) onField.push_back(p);
        pulsesBefore = ko::Haptics::PulseCount();
        chatBefore = bus.chat.size();
    };
    StepUntil([&] { return bus.Count(EGameEvent::eGameEvent_TimeOver) > 0; }, 30);

    ASSERT_GT(onField.size(), 1u) << "a 12-second match leaves runners on the field";
    EXPECT_EQ(Me().state, PlayerProgressState::Lose) << "the idle local runner is among them";
    for (PlayerInfo* p : onField) EXPECT_EQ(p->state, PlayerProgressState::Lose) << p->nickName;
    EXPECT_EQ(ko::Haptics::PulseCount() - pulsesBefore, onField.size());
    std::vector<std::string> lines(bus.chat.begin() + static_cast<long>(chatBefore), bus.chat.end());
    ASSERT_EQ(lines.size(), onField.size());
    for (PlayerInfo* p : onField) {
        std::string line = p->isMine ? "You were eliminated"
                                     : ko::Format(LanguageSetting::GetString("Common_Fail"), p->nickName);
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    int shown = 0;
    for (const auto& line : CrossRoadStageManager::instance->bulletLinePool) shown += line->inUse;
    EXPECT_EQ(shown, static_cast<int>(onField.size()));
    EXPECT_GE(CrossRoadStageManager::instance->bulletLinePool.size(), onField.size());

    // The HUD's own clock declared the loss a second before; the result screen is the loss.
    engine.StepSeconds(1.0f);
    ASSERT_TRUE(GameUIController::Instance);
    EXPECT_TRUE(GameUIController::Instance->endGame);
    EXPECT_TRUE(GameUIController::Instance->failedPanel->activeSelf());
    EXPECT_FALSE(GameUIController::Instance->winPanel->activeSelf());
}

}  // namespace
}  // namespace red_light_test
