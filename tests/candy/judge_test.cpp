// The judge of the tracing: the 90 % rule, each node counted once, the error budget that only
// moving over the candy spends, the vibration on entering an error state and every half
// second in it, and the decision when both limits are met.
#include "candy_fixture.h"

namespace candy_test {
namespace {

class JudgeTest : public CandyTest {
protected:
    void SetUp() override {
        Load(1);
        StepToTracing();
        EventCenter::AddListener(EGameEvent::CandySetResult, this, &JudgeTest::OnResult);
        EventCenter::AddListener(EGameEvent::eGameEvent_UpdateMyInfo, this, &JudgeTest::OnMyInfo);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EGameEvent::CandySetResult, this, &JudgeTest::OnResult);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_UpdateMyInfo, this, &JudgeTest::OnMyInfo);
    }
    void OnResult(bool success, ko::Vector3) { results.push_back(success); }
    void OnMyInfo() { ++myInfos; }

    // The candy's path replaced by `nodes` names of which `touched` are touched.
    void FakePath(int nodes, int touched) {
        CandyLogic& c = *CandyLogic::Instance;
        c.allPathNodeNames.clear();
        c.touchPathNodeNames.clear();
        for (int i = 0; i < nodes; ++i) c.allPathNodeNames.push_back("n" + std::to_string(i));
        for (int i = 0; i < touched; ++i) c.touchPathNodeNames.push_back("n" + std::to_string(i));
    }
    // A hit on the first path node, as the judging ray reports it.
    ko::RaycastHit NodeHit() {
        ko::RaycastHit hit;
        GameObject* node = CandyLogic::Instance->pathNodeLogics.front().get();
        hit.collider = node->GetComponent<ko::Collider>();
        return hit;
    }
    using GameObject = ko::GameObject;

    std::vector<bool> results;
    int myInfos = 0;
};

TEST_F(JudgeTest, NinetyPercentOfTheNodesIsTheIntegerPartOfNinetyPercent) {
    struct Case {
        int nodes, touched;
        bool done;
    };
    for (Case c : {Case{100, 89, false}, Case{100, 90, true}, Case{99, 88, false}, Case{99, 89, true}}) {
        SCOPED_TRACE(testing::Message() << c.touched << " of " << c.nodes);
        Judge().gameState = GameState::GameRunning;
        results.clear();
        FakePath(c.nodes, c.touched);
        EXPECT_EQ(Judge().IsStageComplete(), c.done);
        EXPECT_EQ(results, c.done ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST_F(JudgeTest, AtExactlyTheErrorBudgetTheCandyCracksUnlessNinetyPercentIsTouched) {
    FakePath(50, 44);
    CandyLogic::Instance->errorDistance = 200;
    EXPECT_TRUE(Judge().IsStageComplete());
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Judge().gameState, GameState::GameOver);
    EXPECT_FALSE(Judge().IsStageComplete());  // decided: later checks say nothing

    Judge().gameState = GameState::GameRunning;
    results.clear();
    FakePath(50, 45);
    EXPECT_TRUE(Judge().IsStageComplete());
    EXPECT_EQ(results, std::vector<bool>{true});

    Judge().gameState = GameState::GameRunning;
    results.clear();
    FakePath(50, 44);
    CandyLogic::Instance->errorDistance = 199.9f;
    EXPECT_FALSE(Judge().IsStageComplete());
}

TEST_F(JudgeTest, ANodeTouchedTwiceCountsOnceAndIsAnnouncedOnce) {
    CandyLogic::Instance->touchPathNodeNames.clear();
    ko::RaycastHit hit = NodeHit();
    Judge().DoCorrectHitLogic(hit);
    Judge().DoCorrectHitLogic(hit);
    EXPECT_EQ(CandyLogic::Instance->touchPathNodeNames.size(), 1u);
    EXPECT_EQ(myInfos, 1);
    EXPECT_EQ(Judge().drawLineState(), DrawLineState::CandyPathNode);
}

TEST_F(JudgeTest, OnlyMovementOverTheCandySpendsTheBudget) {
    ko::Gesture still;
    still.fingers.emplace_back();
    Judge().DoErrorHitBaseLogic();
    for (int i = 0; i < 600; ++i) Judge().OnGesture(still);  // ten seconds held on the body
    EXPECT_FLOAT_EQ(CandyLogic::Instance->errorDistance, 0.0f);

    Judge().AddErrorDistance({30, 40});  // 50 pixels over the body: half of it
    EXPECT_FLOAT_EQ(CandyLogic::Instance->errorDistance, 25.0f);
    Judge().DoCorrectHitGapLogic();
    Judge().AddErrorDistance({30, 40});  // in the groove: free
    EXPECT_FLOAT_EQ(CandyLogic::Instance->errorDistance, 25.0f);
}

TEST_F(JudgeTest, EnteringTheBodyVibratesAtOnceThenEveryHalfSecondButNotOnTheStepToTheShape) {
    Judge().DoCorrectHitGapLogic();
    auto pulses = [] { return ko::Haptics::PulseCount(); };
    unsigned long long before = pulses();
    Judge().DoErrorHitBaseLogic();
    EXPECT_EQ(pulses(), before + 1);  // the first of three soft pulses, at once
    engine.StepSeconds(0.6f);         // the series plays out
    unsigned long long afterEntry = pulses();
    EXPECT_EQ(afterEntry, before + 3);

    Judge().DoErrorHitCenterLogic();  // body to shape: still the same error
    EXPECT_EQ(pulses(), afterEntry);

    Judge().NeedleParticleSystemTimer = 0;
    Judge().NotHitTimer = 0;
    int starts = 0;
    for (int frame = 0; frame < 65; ++frame) {  // a little over a second in the error state
        unsigned long long p = pulses();
        Judge().UpdateVibrate();
        Judge().NeedleParticleSystemTimer = 0;
        starts += pulses() > p;
        engine.StepFrames(1);
    }
    EXPECT_EQ(starts, 2);
}

}  // namespace
}  // namespace candy_test
