// The arrow keys steer the needle through the judge as a finger would: a held key presses
// and drags it, letting go lifts it.
#include "candy_fixture.h"
#include "platform/input/key.h"

namespace candy_test {
namespace {

class KeyNeedleTest : public CandyTest {};

TEST_F(KeyNeedleTest, AHeldArrowPressesAndDragsTheNeedleAndLettingGoLiftsIt) {
    Load(1);
    StepToTracing();
    StepUntil([&] { return Judge().needle->activeInHierarchy(); }, 3);
    ko::Vector3 start = Judge().needle->transform().position();
    input().InjectKey(ko::Key::Right, true);
    engine.StepSeconds(0.5f);
    ko::Vector3 held = Judge().needle->transform().position();
    EXPECT_GT(held.x - start.x, 0.01f);  // to the right, along the candy's x
    EXPECT_NEAR(held.z, start.z, 0.002f);
    EXPECT_LT(held.y, CandyStageLogic::needleStartY - 0.05f);  // pressed down onto the candy
    input().InjectKey(ko::Key::Right, false);
    engine.StepSeconds(0.3f);
    EXPECT_GT(Judge().needle->transform().position().y, CandyStageLogic::needleStartY - 0.01f);
}

}  // namespace
}  // namespace candy_test
