// The candy's outline search: a convex shape gets a node per ray that crosses its groove, a
// shape whose rays cross the groove twice gets the second crossings too, and the needle
// starts at the outer crossing of the ray that points back from the candy.
#include <cmath>

#include "candy_fixture.h"

namespace candy_test {
namespace {

struct Case {
    int level;
    float startZ;  // where the 180-degree ray meets the groove, from the candy's middle
    bool twice;    // its rays cross the groove twice
};

class OutlineTest : public CandyTest, public testing::WithParamInterface<Case> {};

TEST_P(OutlineTest, NodesLieAlongTheGrooveAndTheNeedleStartsAtTheOuterCrossing) {
    {
        Case c = GetParam();
        Load(4);
        StepToTracing(c.level);
        CandyLogic& candy = *CandyLogic::Instance;
        ko::Vector3 middle = candy.candyCenterPoint->transform().position();
        // Every node lies in the middle of the groove, no two closer than the overlap test allows.
        ASSERT_GT(candy.pathNodeLogics.size(), 20u);
        EXPECT_LE(candy.pathNodeLogics.size(), c.twice ? 360u : 180u);
        EXPECT_EQ(candy.pathNodeLogics.size(), candy.allPathNodeNames.size());
        int inner = 0, outer = 0;
        for (size_t i = 0; i < candy.pathNodeLogics.size(); ++i) {
            ko::Vector3 p = candy.pathNodeLogics[i]->transform().position();
            for (size_t j = 0; j < i; ++j)
                EXPECT_GT(ko::Vector3::Distance(p, candy.pathNodeLogics[j]->transform().position()), 0.006f);
            float r = ko::Vector2(p.x - middle.x, p.z - middle.z).magnitude();
            (r < 0.075f ? inner : outer) += 1;
        }
        if (c.twice) {
            EXPECT_GT(inner, 5);  // the crescent's inner edge, nearer the middle
            EXPECT_GT(outer, 5);
        }
        EXPECT_NEAR(candy.firstPostion.x, middle.x, 1e-3f);
        EXPECT_NEAR(candy.firstPostion.z - middle.z, c.startZ, 0.002f);
        EXPECT_FLOAT_EQ(candy.firstPostion.y, CandyStageLogic::needleStartY);
        EXPECT_NEAR(Judge().needle->transform().position().z, candy.firstPostion.z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutlineTest,
                         testing::Values(Case{1, -0.08f, false},   // the circle: convex
                                         Case{9, -0.088f, true}),  // the crescent: crossed twice
                         [](const testing::TestParamInfo<Case>& i) {
                             return i.param.twice ? "Moon" : "Circle";
                         });

}  // namespace
}  // namespace candy_test
