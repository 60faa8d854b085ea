// Whole matches, headless, from the scene load to the local result: the built-in bot plays
// through the joystick and survives most seeds without ever steering under the doll's eye;
// a player who never touches the stick is shot when the HUD's clock runs out.
#include <cstdio>

#include "modes/red_light/autoplay_red_light.h"
#include "red_light_fixture.h"

namespace red_light_test {
namespace {

struct MatchOutcome {
    PlayerProgressState state = PlayerProgressState::InChallenge;
    double seconds = 0;  // from the start to the decision
    int framesSteeredUnderWatch = 0;
    int stageCompletes = 0;
    bool decidedBeforeTimeOut = false;  // before the simulator's time-out
    float startX = 0, endX = 0;         // the local runner's x at the start and at the end
    int jingles = 0, shots = 0;         // sounds played over the match
};

MatchOutcome PlayMatch(unsigned seed, bool withBot) {
    MatchOutcome out;
    ko::Engine engine;
    test_support::PrepareMatchEngine(engine);
    BusLog bus;
    test_support::SeedMatch(seed);
    LoadCrossRoad();
    if (withBot) RedLightAutoplay::Attach();
    auto* sim = FakePlayerManager::Instance;
    long long timeOverFrame = -1;
    bus.onTimeOver = [&] { timeOverFrame = ko::Time::frameCount(); };
    double start = -1;
    for (int frame = 0; frame < 60 * 70; ++frame) {
        engine.StepFrames(1);
        if (start < 0 && sim->gameState == FakeGameState::Running) {
            start = ko::Time::timeAsDouble();
            out.startX = ko::GameObject::FindObjectOfType<PlayerLogic>()->transform().position().x;
        }
        auto* runner = ko::GameObject::FindObjectOfType<PlayerLogic>();
        if (runner && runner->isMonitor && runner->playerActionState == PlayerActionState::Running)
            ++out.framesSteeredUnderWatch;
        PlayerInfo* me = sim->MyPlayerInfo();
        if (me && me->state != PlayerProgressState::InChallenge) {
            out.state = me->state;
            out.seconds = ko::Time::timeAsDouble() - start;
            out.decidedBeforeTimeOut = timeOverFrame < 0;
            out.endX = runner->transform().position().x;
            break;
        }
    }
    engine.StepSeconds(0.5f);  // nothing else is decided afterwards
    out.stageCompletes = bus.Count(EGameEvent::StageComplete);
    out.jingles = ko::AudioSystem::PlayCount(ko::sounds::kJingle);
    out.shots = ko::AudioSystem::PlayCount(ko::sounds::kShot);
    return out;
}

TEST(RedLightMatchTest, TheBotSurvivesAtLeastFifteenOfTwentySeedsAndNeverSteersUnderWatch) {
    int wins = 0;
    std::string summary;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        MatchOutcome m = PlayMatch(seed, true);
        SCOPED_TRACE(seed);
        EXPECT_EQ(m.framesSteeredUnderWatch, 0);
        EXPECT_EQ(m.stageCompletes, 1);
        EXPECT_EQ(m.jingles, m.state == PlayerProgressState::Win ? 1 : 0);
        wins += m.state == PlayerProgressState::Win;
        char line[64];
        std::snprintf(line, sizeof line, " %u:%s%.1fs", seed,
                      m.state == PlayerProgressState::Win ? "win@" : "lose@", m.seconds);
        summary += line;
    }
    std::printf("red light bot:%s\n", summary.c_str());
    EXPECT_GE(wins, 15);
}

// The clock declares the loss at the tick that would show one second left, a second before
// the simulator's time-out; the runner is shot then, with the one result the HUD shows.
TEST(RedLightMatchTest, WithoutAnyInputTheLocalRunnerIsShotWhenTheClockRunsOut) {
    MatchOutcome m = PlayMatch(7, false);
    EXPECT_EQ(m.state, PlayerProgressState::Lose);
    EXPECT_TRUE(m.decidedBeforeTimeOut);
    EXPECT_NEAR(m.seconds, 44.0, 0.1);
    EXPECT_EQ(m.stageCompletes, 1);
    EXPECT_NEAR(m.endX, m.startX, 1e-3f) << "nobody moved it";
    EXPECT_GT(m.shots, 1) << "the shots are heard";
    EXPECT_EQ(m.jingles, 0);
}

}  // namespace
}  // namespace red_light_test
