// The boss as the player sees it: whole in the picture while it is fought, and still there,
// beside the winner, when it goes down.
#include "boss_fight_fixture.h"
#include "platform/render/camera.h"

namespace boss_fight_test {
namespace {

bool InPicture(ko::Vector3 v) {
    return v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
}

TEST_F(BossFightTest, TheBossIsWholeInThePictureInTheFightAndAtItsFall) {
    StepUntilFighting();
    engine.StepSeconds(0.6f);
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    ko::Transform& boss = Stage().bossFightFakePlayerLogic->transform();
    const float bossHeight = 3.0f * 1.65f;
    auto check = [&](const char* when) {
        for (float height : {0.0f, bossHeight})
            EXPECT_TRUE(InPicture(camera->WorldToViewportPoint(boss.position() + ko::Vector3(0, height, 0))))
                << when << ", boss at height " << height;
        for (float height : {0.0f, 1.65f})
            EXPECT_TRUE(InPicture(camera->WorldToViewportPoint(RunnerAt() + ko::Vector3(0, height, 0))))
                << when << ", runner at height " << height;
    };
    check("fighting");
    while (BossHP() > 0) Tap();
    engine.StepSeconds(1.0f);  // the camera has moved to the win
    check("won");
    // Facing the boss, not the empty arena behind the runner.
    EXPECT_GT(ko::Vector3::Dot(camera->transform().forward(), (boss.position() - RunnerAt()).normalized()),
              0.5f);
}

}  // namespace
}  // namespace boss_fight_test
