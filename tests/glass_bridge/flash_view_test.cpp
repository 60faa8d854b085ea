// The start flash as the player sees it: every row of the bridge in the picture and each as
// big as the next, so the far rows' flashes read as well as the near ones.
#include "glass_bridge_fixture.h"
#include "platform/render/camera.h"

namespace glass_bridge_test {
namespace {

TEST_F(GlassBridgeTest, DuringTheFlashEveryRowIsInThePictureAndAsBigAsTheNearest) {
    Load();
    StepToStart();
    engine.StepSeconds(1.0f);  // halfway through the flash
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto rowSize = [&](int row) {
        ko::Vector3 c = Panel(row, 0).transform().position();
        ko::Vector3 near = camera->WorldToViewportPoint(c + ko::Vector3(0, 0, -1));
        ko::Vector3 far = camera->WorldToViewportPoint(c + ko::Vector3(0, 0, 1));
        for (ko::Vector3 v : {near, far}) {
            EXPECT_GT(v.x, 0.05f) << "row " << row;
            EXPECT_LT(v.x, 0.95f) << "row " << row;
            EXPECT_GT(v.y, 0.05f) << "row " << row;
            EXPECT_LT(v.y, 0.95f) << "row " << row;
        }
        return far.y - near.y;
    };
    float nearest = rowSize(0);
    EXPECT_GT(nearest * 1920, 40) << "a row's depth on a 1080 x 1920 screen";
    for (int row = 1; row < 8; ++row) EXPECT_GT(rowSize(row), 0.8f * nearest) << "row " << row;
}

}  // namespace
}  // namespace glass_bridge_test
