// The movement kit: a walker steered by an input source walks, stays grounded, jumps, falls.
#include <cmath>

#include "physics_fixture.h"
#include "platform/move/walker_controller.h"

using namespace ko;

namespace {

// Pushes the stick forward (and right) by set amounts; jumps once when asked.
struct Stick : CharacterInput {
    float h = 0, v = 0;
    bool jump = false;
    float GetHorizontalMovementInput() override { return h; }
    float GetVerticalMovementInput() override { return v; }
    // Reading the flag also clears it: the first call after jump is set returns true, and further
    // calls return false until it is set again.
    bool IsJumpKeyPressed() override { return std::exchange(jump, false); }
};

class WalkerTest : public PhysicsTest {
protected:
    // The members below are initialised before this body runs, so the walker object already exists
    // here. The pointers are filled in as the components are added.
    WalkerTest() {
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        walker.transform().SetPosition({0, 0.05f, 0});
        stick = &walker.AddComponent<Stick>();
        controller = &walker.AddComponent<WalkerController>();
        Steps(10);  // settles onto the floor
    }
    GameObject& walker = GameObject::Create("Character");
    Stick* stick = nullptr;
    WalkerController* controller = nullptr;
};

TEST_F(WalkerTest, WalksOnTheFloorAtItsSpeedAndStaysGrounded) {
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 0.0f, 0.02f);
    stick->v = 1;
    // Grounding is gathered over all 50 steps, because a flicker in the middle of the walk would
    // not show in a check at the end.
    bool alwaysGrounded = true;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        alwaysGrounded &= controller->isGrounded();
    }
    EXPECT_TRUE(alwaysGrounded);
    EXPECT_TRUE(controller->isMoving());
    // Fifty steps of 0.02 s make one second, so the distance equals the speed. The tolerance
    // leaves room for getting under way.
    EXPECT_NEAR(walker.transform().position().z, controller->movementSpeed * 1.0f, 0.3f);
    EXPECT_NEAR(walker.transform().position().y, 0.0f, 0.02f);
    EXPECT_LT(Vector3::Angle(walker.transform().forward(), {0, 0, 1}), 1.0f);  // faces where it walks
    stick->v = 0;
    Steps(2);
    EXPECT_FALSE(controller->isMoving());
    // The position is taken once the walker has stopped, so the next half second must show no
    // drift.
    float z = walker.transform().position().z;
    Steps(25);
    EXPECT_NEAR(walker.transform().position().z, z, 0.01f);
}

TEST_F(WalkerTest, AxesTurnWithTheViewsYawWhenAskedTo) {
    auto& camera = GameObject::Create("Camera");
    camera.transform().SetEulerAngles({30, 90, 0});  // looking along +x, tilted down
    controller->moveSpace = MoveSpace::ViewYaw;
    controller->view = camera;
    stick->v = 1;
    Steps(25);
    // A yaw of 90 degrees turns the forward stick into +x, and 25 steps are half a second. The
    // camera's downward tilt must not steer the walker into the floor.
    EXPECT_NEAR(walker.transform().position().x, controller->movementSpeed * 0.5f, 0.3f);
    EXPECT_NEAR(walker.transform().position().z, 0.0f, 0.05f);
}

TEST_F(WalkerTest, WallStopsIt) {
    Box("Wall", {0, 1, 3}, {10, 2, 1});  // near face at z 2.5
    stick->v = 1;
    // The stick is held for the full two seconds, so the walker keeps pressing on the wall and
    // must not creep into it.
    Steps(100);
    EXPECT_NEAR(walker.transform().position().z, 2.0f, 0.05f);  // capsule radius 0.5 against the face
}

TEST_F(WalkerTest, JumpsFromTheGroundAndLandsAgain) {
    stick->jump = true;
    float top = 0;
    bool leftGround = false;
    // With speed 10 and gravity 30 the flight lasts 2 * 10 / 30 = 0.67 s, about 34 steps, so 60
    // leave time to land. The peak and the moment in the air are caught on the way, since the end
    // shows only the landing.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        top = std::max(top, walker.transform().position().y);
        leftGround |= !controller->isGrounded();
    }
    EXPECT_TRUE(leftGround);
    // v^2 / 2g with the defaults: 100 / 60.
    EXPECT_NEAR(top, controller->jumpSpeed * controller->jumpSpeed / (2 * controller->gravity), 0.2f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 0.0f, 0.02f);
}

TEST_F(WalkerTest, FallsOffTheEdgeByItsOwnGravity) {
    // The floor is 40 wide and ends at x 20, so the walker starts 0.2 from the edge.
    walker.transform().SetPosition({19.8f, 0, 0});
    stick->h = 1;
    Steps(30);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_LT(walker.transform().position().y, -0.5f);
    // At a gravity of 30 this speed takes about 0.17 s of falling, roughly 9 of the 30 steps.
    EXPECT_LT(controller->velocity().y, -5.0f);
}

TEST_F(WalkerTest, WithGravityOffCodeCarriesItThroughTheAir) {
    controller->gravity = 0;  // what a scripted jump does
    for (int i = 1; i <= 20; ++i) {
        // Twenty moves of 0.05 add up to 1 in both y and z, with code as the only thing moving the
        // walker.
        walker.transform().Translate({0, 0.05f, 0.05f});
        Steps(1);
    }
    EXPECT_NEAR(walker.transform().position().y, 1.0f, 1e-3f);
    // No code moves it during these steps, so it must hang in the air exactly where it was left.
    Steps(25);
    EXPECT_NEAR(walker.transform().position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(walker.transform().position().z, 1.0f, 1e-3f);
    controller->gravity = 30;  // and back down it comes
    Steps(50);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 0.0f, 0.02f);
}

TEST_F(WalkerTest, WalkerIsAMovingColliderForTriggers) {
    auto& panel = Box("Panel", {0, 0.2f, 3}, {2, 0.4f, 2}, true);
    auto& log = panel.AddComponent<ContactLog>();
    stick->v = 1;
    // The panel ends at z 4 and the walker's radius is 0.5, so it has to get past 4.5 for the exit
    // to be heard.
    Steps(100);
    EXPECT_EQ(log.Folded(),
              (std::vector<std::string>{"enter:Character", "stay:Character", "exit:Character"}));
}

}  // namespace
