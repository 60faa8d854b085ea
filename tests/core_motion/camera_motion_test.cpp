/*
 * Plays camera motions on a simulated clock and checks the pose, the time of the callback and what
 * the tween system still holds afterwards. The fixture builds a new engine and a camera with the
 * controller for each test; a test then creates a viewpoint as the target, calls DoMotion and
 * steps frames. Time passes only in those steps, so the expected times and poses can be worked out
 * exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/camera_motion_controller.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_system.h"

using namespace ko;

namespace {

class CameraMotionTest : public ::testing::Test {
protected:
    CameraMotionTest() {
        engine.rethrowExceptions = true;
        camera.transform().SetPosition({0, 10, -10});
        camera.transform().SetEulerAngles({30, 0, 0});
    }
    Transform& Viewpoint(Vector3 position, Vector3 euler) {
        Transform& t = GameObject::Create("viewpoint").transform();
        t.SetPosition(position);
        t.SetEulerAngles(euler);
        return t;
    }
    // Rotations are compared by the angle between them, so different Euler angles for the same
    // orientation count as equal.
    static void ExpectPose(const Transform& actual, const Transform& expected) {
        EXPECT_LT(Vector3::Distance(actual.position(), expected.position()), 1e-3f);
        EXPECT_LT(Quaternion::Angle(actual.rotation(), expected.rotation()), 0.05f);
    }

    // Members are built in declaration order, so the engine stands before the camera is created in
    // it.
    Engine engine;
    GameObject& camera = GameObject::Create("Main Camera");
    CameraMotionController& cameraMotion = camera.AddComponent<CameraMotionController>();
};

TEST_F(CameraMotionTest, CallsBackOnceAtTheEndWithTheCameraAtTheTarget) {
    Transform& to = Viewpoint({4, 2, 6}, {10, 200, 0});
    std::vector<float> calls;
    engine.StepFrames(5);
    float start = Time::time();
    cameraMotion.DoMotion(to, 0.5f, [&] {
        calls.push_back(Time::time() - start);
        // The pose must already be final when the callback runs, not only after the frame.
        ExpectPose(camera.transform(), to);
    });
    engine.StepFrames(29);  // 0.483 s
    EXPECT_TRUE(calls.empty());
    engine.StepSeconds(1.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.5f, 1e-4f);
    ExpectPose(camera.transform(), to);
}

TEST_F(CameraMotionTest, StartsSlowlyAndEndsFast) {
    // Differs from the starting pose only in z, from -10 to 10; at half the time a linear motion
    // would be at 0, this one is at -5.
    Transform& to = Viewpoint({0, 10, 10}, {30, 0, 0});
    cameraMotion.DoMotion(to, 1.0f);
    engine.StepSeconds(0.5f);
    // Quadratic ease-in: a quarter of the way at half the time.
    EXPECT_NEAR(camera.transform().position().z, -10.0f + 20.0f * 0.25f, 1e-2f);
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(camera.transform().position().z, 10.0f, 1e-4f);
}

TEST_F(CameraMotionTest, WithoutACallbackEndsSilently) {
    Transform& to = Viewpoint({1, 1, 1}, {0, 90, 0});
    cameraMotion.DoMotion(to, 0.5f);
    engine.StepSeconds(0.6f);
    ExpectPose(camera.transform(), to);
    EXPECT_EQ(engine.GetSystem<TweenSystem>().activeCount(), 0u);
}

TEST_F(CameraMotionTest, ATargetTurned350DegreesIsReachedByA10DegreeTurn) {
    camera.transform().SetEulerAngles({0, 0, 0});
    Transform& to = Viewpoint({0, 10, -10}, {0, 350, 0});
    Quaternion from = camera.transform().rotation();
    cameraMotion.DoMotion(to, 0.5f);
    float widest = 0.0f;
    // 31 frames are about 0.517 s, enough to finish; turning the long way round would push the
    // widest angle towards 180.
    for (int frame = 0; frame < 31; ++frame) {
        engine.StepFrames(1);
        widest = std::max(widest, Quaternion::Angle(from, camera.transform().rotation()));
    }
    EXPECT_NEAR(widest, 10.0f, 0.05f);
    ExpectPose(camera.transform(), to);
}

TEST_F(CameraMotionTest, ANewMotionDoesNotCancelTheRunningOne) {
    Transform& first = Viewpoint({10, 0, 0}, {0, 90, 0});
    Transform& second = Viewpoint({0, 0, 10}, {0, 0, 0});
    std::vector<std::pair<int, float>> calls;
    cameraMotion.DoMotion(first, 1.0f, [&] { calls.push_back({1, Time::time()}); });
    engine.StepSeconds(0.5f);
    cameraMotion.DoMotion(second, 1.0f, [&] { calls.push_back({2, Time::time()}); });
    // Takes the time to 1.6 s: the first motion runs from 0 to 1.0 and the second from 0.5 to 1.5,
    // so the second settles the final pose.
    engine.StepSeconds(1.1f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_NEAR(calls[0].second, 1.0f, 1e-4f);
    EXPECT_EQ(calls[1].first, 2);
    EXPECT_NEAR(calls[1].second, 1.5f, 1e-4f);
    ExpectPose(camera.transform(), second);
}

TEST_F(CameraMotionTest, ACameraDestroyedMidwayNeverCallsBack) {
    Transform& to = Viewpoint({1, 1, 1}, {0, 90, 0});
    bool called = false;
    cameraMotion.DoMotion(to, 0.5f, [&] { called = true; });
    engine.StepSeconds(0.25f);
    GameObject::Destroy(camera);
    // Passes 0.5 s, when the callback would have been due; the empty tween system shows that the
    // motion itself is gone too.
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(called);
    EXPECT_EQ(engine.GetSystem<TweenSystem>().activeCount(), 0u);
}

}  // namespace
