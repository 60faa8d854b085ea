// The guard doll's cycle against a simulator whose phase the test sets: the phases come in
// order with their drawn lengths, the doll turns to watch and back, one cycle per scene, and
// after the time-out it finishes the phases under way and stays facing away, unannounced.
#include <cmath>

#include "modes/red_light/doll_wobble.h"
#include "red_light_fixture.h"

namespace red_light_test {
namespace {

class DollCycleTest : public RedLightTest {
protected:
    DollCycleTest() {
        sim = &ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
        sim->mode = GameMode::CrossRoad;
        ko::GameObject& obj = ko::GameObject::Create("Doll");
        doll = &obj.AddComponent<TeacherLogic>();
        doll->WritingTime = {1.0f, 1.0f};
        doll->TurningToFrontTime = {0.5f, 0.5f};
        doll->MonitorTime = {1.0f, 1.0f};
        doll->TurningToBackTime = {0.5f, 0.5f};
        engine.StepSeconds(0.5f);  // awake, and turned away from the field
    }
    void Start() {
        sim->gameState = FakeGameState::Running;
        EventCenter::Broadcast(EGameEvent::eGameEvent_StartGame);
    }
    // How squarely the doll faces down the field toward the runners (1 straight at them).
    float FacingTheField() const {
        return ko::Vector3::Dot(doll->transform().forward(), ko::Vector3::left());
    }

    FakePlayerManager* sim = nullptr;
    TeacherLogic* doll = nullptr;
};

TEST_F(DollCycleTest, PhasesFollowEachOtherWithTheirLengthsAndTheDollTurnsToWatch) {
    EXPECT_LT(FacingTheField(), -0.99f) << "facing away before the start";
    Start();
    EXPECT_EQ(doll->state, TeacherAIState::Writing) << "the first green light begins with the start";
    engine.StepSeconds(6.05f);
    EXPECT_EQ(bus.Phases(), "WFMBWFMBW");
    const float lengths[] = {1.0f, 0.5f, 1.0f, 0.5f};
    for (size_t i = 1; i < bus.entries.size(); ++i) {
        double gap = bus.entries[i].time - bus.entries[i - 1].time;
        EXPECT_NEAR(gap, lengths[(i - 1) % 4], 1.5 / 60) << "phase " << i;
        EXPECT_FLOAT_EQ(bus.entries[i - 1].value, lengths[(i - 1) % 4]);
    }

    // Halfway through a watch the doll looks at the field; halfway through a green light, away.
    StepUntil([this] { return doll->state == TeacherAIState::Monitor; }, 3);
    engine.StepSeconds(0.5f);
    EXPECT_GT(FacingTheField(), 0.99f);
    StepUntil([this] { return doll->state == TeacherAIState::Writing; }, 3);
    engine.StepSeconds(0.5f);
    EXPECT_LT(FacingTheField(), -0.99f);
}

TEST_F(DollCycleTest, TheDollWobblesHalfASecondBeforeEachTurnAndSweepsItsHeadAsItTurnsToWatch) {
    ko::GameObject& body = ko::GameObject::Create("Body", &doll->transform());
    ko::GameObject& head = ko::GameObject::Create("Head", &body.transform());
    auto& tell = doll->gameObject().AddComponent<DollWobble>();
    tell.body = &body.transform();
    tell.head = &head.transform();
    engine.StepFrames(1);
    Start();  // green 1 s, turn 0.5 s, watch 1 s, turn back 0.5 s
    struct Moment {
        float at;  // seconds after the start
        bool wobbling;
        const char* what;
    };
    const Moment moments[] = {
        {0.40f, false, "early in the green light"},
        {0.60f, true, "the last half second of the green light"},
        {1.20f, false, "turning to the field"},
        {2.25f, true, "the last half second of the watch"},
        {2.75f, false, "turning away"},
        {3.60f, true, "before the next turn to the field"},
    };
    double start = ko::Time::timeAsDouble();
    bool rolled = false, swept = false;
    for (const Moment& m : moments) {
        while (ko::Time::timeAsDouble() - start < m.at) {
            engine.StepFrames(1);
            float roll = std::abs(body.transform().localEulerAngles().z);
            rolled |= roll > 1.0f && roll < 359.0f;
            if (doll->state == TeacherAIState::TurningToFront) {
                float yaw = std::abs(head.transform().localEulerAngles().y);
                swept |= yaw > 5.0f && yaw < 355.0f;
            }
        }
        EXPECT_EQ(tell.IsWobbling(), m.wobbling) << m.what;
    }
    EXPECT_TRUE(rolled) << "the body rocks";
    EXPECT_TRUE(swept) << "the head looks over the field";
}

TEST_F(DollCycleTest, ASecondStartDoesNotStartASecondCycle) {
    Start();
    engine.StepSeconds(0.5f);
    EventCenter::Broadcast(EGameEvent::eGameEvent_StartGame);
    engine.StepSeconds(2.7f);
    EXPECT_EQ(bus.Phases(), "WFMBW");
    EXPECT_EQ(engine.routineCount(), 1u) << "one doll routine";
}

TEST_F(DollCycleTest, AfterTheTimeOutTheDollEndsThePhasesUnderWayAndStaysFacingAwayUnannounced) {
    Start();
    engine.StepSeconds(1.2f);  // turning toward the field
    ASSERT_EQ(doll->state, TeacherAIState::TurningToFront);
    sim->gameState = FakeGameState::TimeOver;
    engine.StepSeconds(5.0f);
    EXPECT_EQ(bus.Phases(), "WFMB") << "the watch and the turn away still happen";
    EXPECT_EQ(doll->state, TeacherAIState::Writing);
    EXPECT_EQ(engine.routineCount(), 0u);
    EXPECT_LT(FacingTheField(), -0.99f);
}

TEST_F(DollCycleTest, NoCycleStartsWhileTheMatchIsNotRunning) {
    sim->gameState = FakeGameState::StartCountdown;
    EventCenter::Broadcast(EGameEvent::eGameEvent_StartGame);
    engine.StepSeconds(2.0f);
    EXPECT_EQ(bus.Phases(), "");
    EXPECT_EQ(doll->state, TeacherAIState::Writing);
}

}  // namespace
}  // namespace red_light_test
