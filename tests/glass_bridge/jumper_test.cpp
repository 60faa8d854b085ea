// The simulated jumpers: nothing before the clock runs, what they learn from the bridge
// (a panel that broke, a panel that carried somebody), their pace in the last seconds, and
// the time-out that takes everyone short of the zone in one frame.
#include <algorithm>
#include <set>

#include "core/game_mode_define.h"
#include "glass_bridge_fixture.h"
#include "modes/glass_bridge/cross_bridge_ai_states.h"
#include "platform/device/haptics_backend.h"
#include "services/haptics/vibrate_controller.h"

namespace glass_bridge_test {
namespace {

using CrossBridgeAI::CrosBridgeAIState;
using CrossBridgeAI::FindTargetState;
using CrossBridgeAI::MatchClock;
using JumperTest = GlassBridgeTest;

TEST_F(JumperTest, AJumperThatStartsLookingForAPanelStillWaitsForTheClock) {
    Load(7);
    StepUntil([this] { return static_cast<int>(Jumpers().size()) == Sim().MaxPlayerCount() - 1; }, 10);
    engine.StepFrames(2);
    std::vector<std::pair<AILogicCrossBridge*, ko::Vector3>> looking;
    for (AILogicCrossBridge* j : Jumpers())
        if (j->currentState() == CrosBridgeAIState::FindTarget)
            looking.emplace_back(j, j->transform().position());
    ASSERT_FALSE(looking.empty()) << "about one in five starts looking";
    StepToStart();
    for (auto& [j, at] : looking) {
        EXPECT_EQ(j->currentState(), CrosBridgeAIState::FindTarget);
        EXPECT_LT(ko::Vector3::Distance(j->transform().position(), at), 0.05f) << "no jump before the start";
        EXPECT_EQ(j->curBridgeId, -1);
    }
    StepUntil(
        [&] {
            return std::any_of(looking.begin(), looking.end(), [](const auto& l) {
                return l.first->currentState() != CrosBridgeAIState::FindTarget;
            });
        },
        40);
}

// What a jumper leans to, row by row, from what the bridge shows.
TEST_F(JumperTest, JumpersLearnFromABrokenPanelAndFromOneThatCarriedSomebody) {
    Load(8);
    StepUntil([this] { return static_cast<int>(Jumpers().size()) == Sim().MaxPlayerCount() - 1; }, 10);
    Panel(0, 1).SetIsBroken(true);  // row 0: the right one went
    Panel(1, 0).isTrigged = true;   // row 1: somebody stands on the left one, the right is untouched
    Panel(2, 1).isTrigged = true;   // row 2: somebody stands on the right one
    Panel(3, 0).SetIsBroken(true);  // row 3: the left one went
    Panel(4, 0).SetIsBroken(true);  // row 4: both went
    Panel(4, 1).SetIsBroken(true);
    struct Case {
        int row;
        std::set<int> sides;  // the sides it may lean to
    };
    const Case cases[] = {{0, {0}}, {1, {1}}, {2, {1}}, {3, {1}}, {4, {0, 1}}, {5, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        int side = FindTargetState::PreferredSide({c.row * 2, c.row * 2 + 1});
        EXPECT_TRUE(c.sides.count(side));
    }

    // A smart jumper, which always goes the way it leans, takes the left panel of row 0.
    AILogicCrossBridge* smart = Jumpers().front();
    smart->roundstate = RoundState::Smart;
    smart->curBridgeId = -1;
    smart->transform().SetPosition({0, 10.2f, 5.0f});  // behind the local player: no holding back
    smart->ChangeState(CrosBridgeAIState::FindTarget);
    auto look = std::dynamic_pointer_cast<FindTargetState>(smart->Model);
    ASSERT_TRUE(look);
    look->stateTime = 0;
    look->DoAction();
    EXPECT_EQ(smart->currentState(), CrosBridgeAIState::Jump);
    ASSERT_TRUE(smart->target);
    EXPECT_EQ(smart->target.get(), &Panel(0, 0).transform());
}

// The last seconds' rush: the pace factor a look uses, by the clock and the panel it stands on.
TEST(JumperPaceTest, InTheLastSecondsJumpersFarAlongWaitOnlyAFractionOfTheirTime) {
    struct Case {
        int gt, cb;
        std::vector<std::pair<float, float>> ranges;  // the factor falls in one of these
    };
    const float kept = 1.6f;
    const Case cases[] = {
        {40, 12, {{kept, kept}}},  // early on nobody hurries
        {25, 3, {{1.0f, 1.5f}}},  {25, 6, {{0.8f, 1.2f}}},  {25, 12, {{kept, kept}}},
        {12, 6, {{0.3f, 0.6f}}},  {12, 12, {{kept, kept}}}, {12, 15, {{0.05f, 0.1f}, {kept, kept}}},
        {8, 5, {{kept, kept}}},   {8, 11, {{0.2f, 0.3f}}},  {8, 15, {{0.2f, 0.3f}, {0.05f, 0.1f}}},
    };
    ko::Random::SetGlobalSeed(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gt " << c.gt << " cb " << c.cb);
        for (int draw = 0; draw < 60; ++draw) {
            float f = FindTargetState::TimeFactorFor(MatchClock{c.gt, 60}, c.cb, kept);
            bool inside = std::any_of(c.ranges.begin(), c.ranges.end(),
                                      [f](auto r) { return f >= r.first - 1e-6f && f <= r.second + 1e-6f; });
            EXPECT_TRUE(inside) << f;
        }
    }
}

class JumperTimeOverTest : public GlassBridgeTest {
protected:
    JumperTimeOverTest() : savedTime(GameModeDefine::Mode3_CrossBridge_TimeCount) {
        GameModeDefine::Mode3_CrossBridge_TimeCount = 10;
        ko::Haptics::SetSupportedOverride(true);
        ko::GameObject::Create("VibrateController").AddComponent<VibrateController>().virateEnabled = true;
    }
    ~JumperTimeOverTest() override {
        GameModeDefine::Mode3_CrossBridge_TimeCount = savedTime;
        ko::Haptics::SetSupportedOverride(std::nullopt);
    }
    float savedTime;
};

TEST_F(JumperTimeOverTest, AtTheClocksZeroEveryJumperShortOfTheZoneIsOutInTheSameFrame) {
    Load(9);
    StepToStart();
    AILogicCrossBridge* finisher = Jumpers().front();
    finisher->transform().SetPosition({0, 10.2f, 44.0f});
    StepUntil([&] { return finisher->isWin; }, 2);
    StepUntil([this] { return Hud().gameTime <= 1; }, 15);
    std::vector<AILogicCrossBridge*> out;
    for (AILogicCrossBridge* j : Jumpers())
        if (!j->isDead && !j->isWin) out.push_back(j);
    ASSERT_GT(out.size(), 5u);
    size_t chatBefore = bus.chat.size();
    unsigned long long pulsesBefore = ko::Haptics::PulseCount();
    StepUntil([this] { return Hud().gameTime <= 0; }, 2);
    engine.StepFrames(1);

    std::set<long long> frames;
    for (AILogicCrossBridge* j : out) {
        EXPECT_TRUE(j->isDead) << j->playerInfo->nickName;
        EXPECT_EQ(j->playerInfo->state, PlayerProgressState::Lose);
        EXPECT_EQ(bus.Lines(ko::Format(LanguageSetting::GetString("Common_Fail"), j->playerInfo->nickName)),
                  1);
    }
    // (The local player's own line comes with the HUD clock's decision, a frame before.)
    for (size_t i = chatBefore; i < bus.chat.size(); ++i)
        if (bus.chat[i] != LanguageSetting::GetString("Common_Fail_You")) frames.insert(bus.chatFrames[i]);
    EXPECT_EQ(frames.size(), 1u) << "one frame for all of them";
    EXPECT_GE(ko::Haptics::PulseCount() - pulsesBefore, out.size());
    EXPECT_FALSE(finisher->isDead);
    EXPECT_EQ(finisher->playerInfo->state, PlayerProgressState::Win);
}

}  // namespace
}  // namespace glass_bridge_test
