// The end of the time in the loaded scene, the match shortened to 12 s: whoever is still on
// the field is shot, each with a tracer of its own, a chat line and a haptic pulse. The local
// runner goes when the HUD's clock declares the loss, a second before the simulator's
// time-out takes the rest; the result screen shows the loss.
#include "core/game_mode_define.h"
#include "core/user_data_controller.h"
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
    EXPECT_EQ(Me().state, PlayerProgressState::Lose) << "the idle local runner went with the clock";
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

// The HUD's clock declares the loss a second before the simulator's time-out. Whatever the
// runner does in that second, the match keeps the one outcome the HUD showed.
TEST_F(TimeOverTest, AFinishAfterTheClockDeclaredTheLossChangesNothing) {
    UserDataController::AddWinCountForAI(GameMode::CrossRoad);
    Load(5);
    StepUntil([] { return GameUIController::Instance && GameUIController::Instance->endGame; }, 30);
    ASSERT_EQ(bus.Count(EGameEvent::eGameEvent_TimeOver), 0) << "the clock ends the match first";
    EXPECT_EQ(Me().state, PlayerProgressState::Lose) << "the record shows the loss the HUD declared";

    // Over the line in the last second.
    float finish = CrossRoadStageManager::instance->endLineTrans->transform().position().x;
    ko::Vector3 at = Runner().transform().position();
    Runner().transform().SetPosition({finish + 2, at.y, at.z});
    StepUntil([&] { return bus.Count(EGameEvent::eGameEvent_TimeOver) > 0; }, 3);
    engine.StepSeconds(1.0f);

    EXPECT_EQ(Me().state, PlayerProgressState::Lose);
    EXPECT_EQ(bus.ChatLinesContaining("You survived"), 0);
    EXPECT_EQ(bus.ChatLinesContaining("You were eliminated"), 1);
    ASSERT_EQ(bus.Count(EGameEvent::StageComplete), 1);
    EXPECT_EQ(bus.Of(EGameEvent::StageComplete)[0].value, 0.0f);
    EXPECT_EQ(UserDataController::GetWinCountForAI(GameMode::CrossRoad), 0) << "a loss ends the streak";
    EXPECT_EQ(UserDataController::PlayCount(), 1);
    EXPECT_TRUE(GameUIController::Instance->failedPanel->activeSelf());
    EXPECT_FALSE(GameUIController::Instance->winPanel->activeSelf());
}

}  // namespace
}  // namespace red_light_test
