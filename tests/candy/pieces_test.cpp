// The piece taking: the gauge's zones and penalties, the progress the pieces add, and the
// loss when two more points are spent or the clock runs out before the shape is free.
#include "candy_fixture.h"
#include "match/match_outcome.h"

namespace candy_test {
namespace {

class GaugeTest : public CandyTest {
protected:
    void SetUp() override {
        Load(1);
        gauge = ko::GameObject::FindObjectOfType<PointRotate>();
        engine.StepFrames(1);  // the gauge builds its zones when first updated
    }
    // A stop at `degrees` of deflection.
    bool StopAt(float degrees) {
        gauge->mPoint->transform().SetLocalEulerAngles({0, 0, degrees});
        return gauge->CheckPoint();
    }
    PointRotate* gauge = nullptr;
};

TEST_F(GaugeTest, AStopCostsWhatItsZoneSaysAndPicksTheNextZoneSet) {
    struct Case {
        int dif;
        float degrees;
        int points, nextDif;
    };
    for (Case c : {Case{0, 20, 0, 0}, Case{0, -20, 0, 0}, Case{1, 40, 1, 1}, Case{1, -40, 1, 1},
                   Case{1, 50, 2, 2}, Case{2, 10, 0, 0}, Case{2, 12, 1, 1}, Case{0, 59, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "set " << c.dif << " at " << c.degrees);
        gauge->point = 0;
        gauge->dif = c.dif;
        EXPECT_TRUE(StopAt(c.degrees) || c.points >= 3);
        EXPECT_EQ(gauge->point, c.points);
        EXPECT_EQ(gauge->dif, c.nextDif);
    }
}

TEST_F(GaugeTest, TwoPointsKeepTheShapeAndAThirdBreaksIt) {
    gauge->point = 0;
    gauge->dif = 0;
    EXPECT_TRUE(StopAt(40));   // 1 point, zone set 1
    EXPECT_TRUE(StopAt(-30));  // 1 point, stays in set 1
    EXPECT_FALSE(StopAt(25));  // a third
    EXPECT_EQ(gauge->point, 3);
}

class PiecesTest : public CandyTest {
protected:
    void SetUp() override {
        Load(1);
        StepToTracing();
        EventCenter::AddListener(EGameEvent::ShowResultUI, this, &PiecesTest::OnResult);
        // The tracing is done: the shape comes free.
        CandyLogic& c = *CandyLogic::Instance;
        c.touchPathNodeNames = c.allPathNodeNames;
        StepUntil([&] { return gauge()->startRotate; }, 3);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EGameEvent::ShowResultUI, this, &PiecesTest::OnResult);
    }
    void OnResult(bool win) { results.push_back(win); }
    PointRotate* gauge() { return ko::GameObject::FindObjectOfType<PointRotate>(); }
    int Pieces() { return CandyLogic::Instance->candyBroken->baseModelBroken->fragmentCount(); }
    std::vector<bool> results;
};

TEST_F(PiecesTest, EachPieceTakenAddsItsShareFromSeventyToAHundredPercent) {
    CandyLogic& c = *CandyLogic::Instance;
    int pieces = Pieces();
    ASSERT_GE(pieces, 4);
    ASSERT_LE(pieces, 6);
    EXPECT_FALSE(Judge().needle->activeInHierarchy());  // the needle is put away for the gauge
    EXPECT_NEAR(c.AllProgress(), 0.7f, 1e-5f);
    for (int taken = 1; taken <= pieces; ++taken) {
        SCOPED_TRACE(taken);
        ASSERT_TRUE(StepUntil([&] { return gauge()->startRotate; }, 3));
        engine.StepSeconds(0.3f);  // a look at the swing first
        gauge()->mPoint->transform().SetLocalEulerAngles({0, 0, 2});
        gauge()->RotateEnd();  // a stop in the middle
        EXPECT_NEAR(c.AllProgress(), 0.7f + 0.3f * static_cast<float>(taken) / static_cast<float>(pieces),
                    1e-4f);
    }
    float shapeY = c.modelCenter->transform().position().y;
    StepUntil([&] { return !results.empty(); }, 3);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_NEAR(c.modelCenter->transform().position().y - shapeY, 0.1f, 0.01f);  // the shape has risen
    EXPECT_NEAR(c.AllProgress(), 1.0f, 1e-4f);
}

TEST_F(PiecesTest, TheClockRunningOutWhilePiecesAreTakenLosesAndPutsTheGaugeAway) {
    ASSERT_TRUE(gauge()->pointNode->activeInHierarchy());
    DecideMatch(false, OutcomeCause::TimeUp);  // what the HUD's clock decides at its time-out
    EXPECT_FALSE(gauge()->pointNode->activeInHierarchy());
    EXPECT_FALSE(gauge()->startRotate);
    EXPECT_EQ(gauge()->point, 0);
    engine.StepSeconds(0.5f);
    EXPECT_TRUE(GameUIController::Instance->endGame);
    EXPECT_EQ(results, std::vector<bool>{false});
}

}  // namespace
}  // namespace candy_test
