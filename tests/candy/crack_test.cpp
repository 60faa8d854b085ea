// A failed tracing: the whole candy cracks into cells, the piece under the needle's last
// point and the nearest piece of the other part move apart, and the loss shows 1.5 s later.
#include "candy_fixture.h"
#include "modes/candy/draw_line_manager.h"

namespace candy_test {
namespace {

class CrackTest : public CandyTest {
protected:
    void SetUp() override {
        Load(6);
        StepToTracing(1);
        EventCenter::AddListener(EGameEvent::CandySetResult, this, &CrackTest::OnCrack);
        EventCenter::AddListener(EGameEvent::ShowResultUI, this, &CrackTest::OnResult);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EGameEvent::CandySetResult, this, &CrackTest::OnCrack);
        EventCenter::RemoveListener(EGameEvent::ShowResultUI, this, &CrackTest::OnResult);
    }
    // Runs after the candy's own listeners: the pieces are cut and their moves have begun.
    void OnCrack(bool, ko::Vector3) {
        CandyBroken& broken = *CandyLogic::Instance->candyBroken;
        for (auto* shatter : {broken.baseModelBroken.get(), broken.centerModelBroken.get()})
            for (ko::GameObject* piece : shatter->fragments())
                before.push_back(
                    {piece, piece->transform().position(), shatter == broken.baseModelBroken.get()});
        crackedAt = ko::Time::timeAsDouble();
    }
    void OnResult(bool win) {
        results.push_back(win);
        resultAt = ko::Time::timeAsDouble();
    }
    struct Piece {
        ko::Ref<ko::GameObject> obj;
        ko::Vector3 at;
        bool body;
    };
    std::vector<Piece> before;
    std::vector<bool> results;
    double crackedAt = 0, resultAt = 0;
};

TEST_F(CrackTest, ThePieceUnderTheNeedleAndItsNearestNeighbourMoveApartAndTheLossFollows) {
    // The needle's last point over the inner shape, the budget spent.
    DrawLineManager::Instance->lastPostion = {0.01f, 1.214f, 0.01f};
    CandyLogic::Instance->errorDistance = 250;
    StepUntil([&] { return !before.empty(); }, 1);
    ASSERT_GE(before.size(), 8u);  // four to six cells each
    for (const Piece& p : before) EXPECT_EQ(p.obj->layer, ko::LayerMask::NameToLayer("CandyDebris"));
    engine.StepSeconds(0.5f);

    int movedBody = 0, movedInner = 0;
    for (const Piece& p : before) {
        float d = ko::Vector3::Distance(p.obj->transform().position(), p.at);
        if (d < 1e-4f) continue;
        EXPECT_NEAR(d, 0.03f, 1e-3f);
        ko::Vector3 out = p.obj->transform().position() - p.at;
        ko::Vector3 fromMiddle = p.at - CandyLogic::Instance->candyCenterPoint->transform().position();
        EXPECT_GT(ko::Vector3::Dot(out, fromMiddle), 0.0f);  // away from the middle
        (p.body ? movedBody : movedInner) += 1;
    }
    EXPECT_EQ(movedInner, 1);
    EXPECT_EQ(movedBody, 1);

    StepUntil([&] { return !results.empty(); }, 2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_NEAR(resultAt - crackedAt, 1.5, 0.1);
}

}  // namespace
}  // namespace candy_test
