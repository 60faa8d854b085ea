/*
 * Checks how a camera maps world points to pixels and viewport fractions and back, and how cameras
 * are found and ordered. The expected pixels are worked out for the 540 by 960 headless screen, so
 * another size would move the literals. Each projected point carries its depth in z, in world
 * units along the camera's forward axis, and the way back to the world needs that depth. The later
 * tests watch the global camera list as cameras are disabled, deactivated and destroyed.
 */
#include <cmath>

#include "platform/render/screen.h"
#include "render_fixture.h"

using namespace ko;

namespace {

// The tolerance applies to each axis by itself, not to the distance, so a failure names the axis
// that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(RenderTest, ScreenHasTheHeadlessPortraitSize) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    RenderSystem::Current();  // with the null renderer running, the same
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

TEST_F(RenderTest, ProjectsToBottomLeftPixelsWithDepth) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam.fieldOfView = 60;
    // The field of view is the vertical angle. At depth 10 the half height is 10 * tan(30°), about
    // 5.77, and the half width is 0.5625 of that, about 3.25.
    float halfH = 10.0f * std::tan(30.0f * kDeg2Rad);
    float halfW = halfH * 540.0f / 960.0f;
    struct Case {
        Vector3 world, screen;
    };
    // In the last case half the offset at twice the depth gives a quarter of the half screen: 480
    // + 480 / 4 = 600.
    const Case cases[] = {
        {{0, 0, 10}, {270, 480, 10}},             // straight ahead: the centre
        {{0, halfH, 10}, {270, 960, 10}},         // top edge: y grows upward
        {{-halfW, -halfH, 10}, {0, 0, 10}},       // bottom-left corner
        {{halfW, 0, 10}, {540, 480, 10}},         // right edge: x grows rightward
        {{0, halfH * 0.5f, 20}, {270, 600, 20}},  // farther: nearer the centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f);
        Vector3 vp = cam.WorldToViewportPoint(c.world);
        // The viewport is the same projection scaled to 0..1, with depth left in world units:
        // pixel 600 becomes 600 / 960 = 0.625.
        ExpectNear(vp, {c.screen.x / 540.0f, c.screen.y / 960.0f, c.screen.z}, 1e-4f);
    }
}

TEST_F(RenderTest, ScreenAndViewportPointsRoundTrip) {
    struct Cam {
        Vector3 position, lookAt;
        float fov;
        Rect rect;
    };
    // The last camera covers only part of the screen, so its round trip must also undo the
    // rectangle's offset and scale.
    const Cam cams[] = {
        {{0, 0, 0}, {0, 0, 1}, 60, {0, 0, 1, 1}},
        {{-30, 8, -4}, {-20, 0, 0}, 45, {0, 0, 1, 1}},  // behind and above, looking along +x
        {{5, 20, 5}, {5, 0, 5.5f}, 75, {0, 0, 1, 1}},   // nearly straight down
        {{2, 3, -9}, {0, 1, 0}, 30, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 12}, {-20, 0, 0}, {5, 0, 5}, {-3, 4, 2}, {0, 1, 0}};
    for (const Cam& c : cams) {
        Camera& cam = MakeCamera(c.position, c.lookAt);
        cam.fieldOfView = c.fov;
        cam.rect = c.rect;
        for (const Vector3& p : points) {
            Vector3 s = cam.WorldToScreenPoint(p);
            if (s.z <= cam.nearClipPlane) continue;  // behind this camera
            SCOPED_TRACE(testing::Message() << "camera at " << c.position.x << "," << c.position.y << ","
                                            << c.position.z << " point " << p.x << "," << p.y << "," << p.z);
            // A small error in pixels spreads with distance, so the allowance grows with depth:
            // about 0.013 at depth 12.
            float tol = 1e-3f * (1.0f + s.z);
            ExpectNear(cam.ScreenToWorldPoint(s), p, tol);
            ExpectNear(cam.ScreenToWorldPoint(Vector2(s.x, s.y), s.z), p, tol);
            ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, tol);
            // The depth is the distance along the camera's forward axis.
            EXPECT_NEAR(s.z, Vector3::Dot(p - c.position, cam.transform().forward()), tol);
        }
        // Removed at once, so the cameras of earlier rounds do not pile up in the scene.
        GameObject::DestroyImmediate(cam.gameObject());
    }
}

TEST_F(RenderTest, PointBehindTheCameraIsReportedBehindEvenWhenItLandsOnScreen) {
    Camera& cam = MakeCamera({0, 1, -5}, {0, 1, 0});
    // Straight behind: dividing by the negative depth puts it right in the middle.
    const Vector3 behind[] = {{0, 1, -15}, {1, 2, -10}, {-2, 0, -30}};
    // The division mirrors the point: (1, 2, -10) is up and to the right of the axis but lands
    // down and to the left of the centre.
    for (const Vector3& p : behind) {
        Vector3 s = cam.WorldToScreenPoint(p);
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, 540);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.y, 960);
        // Position on the screen cannot tell front from back here. Only the sign of z does, so
        // callers must test it before using x and y.
        EXPECT_LT(s.z, 0) << "a point behind the camera must say so";
        EXPECT_LT(cam.WorldToViewportPoint(p).z, 0);
    }
    // This point lies in the camera's own plane at depth 0, where x and y have no meaning, so only
    // z is checked.
    EXPECT_LE(cam.WorldToScreenPoint({3, 1, -5}).z, 0) << "beside the camera is not in front of it";
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).z, 0);
}

TEST_F(RenderTest, RayFromAScreenPointPassesThroughTheWorldPointThere) {
    Camera& cam = MakeCamera({-24, 6, 0}, {0, 0, 0});
    const Vector3 targets[] = {{0, 0, 0}, {-10, 1, 6}, {10, 0, -7}};
    for (const Vector3& target : targets) {
        Vector3 s = cam.WorldToScreenPoint(target);
        Ray ray = cam.ScreenPointToRay(s);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // It starts on the near plane and heads through the target.
        EXPECT_NEAR(Vector3::Dot(ray.origin - cam.transform().position(), cam.transform().forward()),
                    cam.nearClipPlane, 1e-3f);
        Vector3 toTarget = (target - ray.origin).normalized();
        // For unit vectors the dot product is the cosine of the angle between them. This limit
        // allows about a quarter of a degree.
        EXPECT_GT(Vector3::Dot(toTarget, ray.direction), 1.0f - 1e-5f);
    }
    Ray centre = cam.ViewportPointToRay({0.5f, 0.5f});
    EXPECT_GT(Vector3::Dot(centre.direction, cam.transform().forward()), 1.0f - 1e-5f);
}

TEST_F(RenderTest, CameraRectIsThePartOfTheScreenItProjectsTo) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam.rect = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter
    EXPECT_EQ(cam.pixelWidth(), 270);
    EXPECT_EQ(cam.pixelHeight(), 480);
    EXPECT_NEAR(cam.aspect(), 270.0f / 480.0f, 1e-5f);
    // The rectangle spans x 270 to 540 and y 0 to 480, so its middle is (405, 240).
    Vector3 s = cam.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 405, 1e-2f);
    EXPECT_NEAR(s.y, 240, 1e-2f);
    // Viewport fractions are relative to the camera's rectangle, not the screen, so the middle
    // stays at 0.5.
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 0, 10}).x, 0.5f, 1e-5f);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera& second = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::main(), &first);
    // Disabling the component and deactivating its object are separate ways out of the search, and
    // both are tried.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The earlier camera takes its place back when it is enabled again.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
    GameObject::DestroyImmediate(first.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // The inactive second camera is not listed either. The untagged one is listed though it never
    // counts as main.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], &untagged);
}

TEST_F(RenderTest, CamerasDrawInDepthOrder) {
    // Created in an order that differs from the expected one, so only sorting by rising depth can
    // pass. Later cameras draw over earlier ones.
    Camera& ui = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
    ui.depth = 10;
    Camera& world = MakeCamera({0, 0, 0}, {0, 0, 1});
    world.depth = -1;
    Camera& overlay = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
    overlay.depth = 0;
    std::vector<Camera*> order = Camera::allCameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &world);
    EXPECT_EQ(order[1], &overlay);
    EXPECT_EQ(order[2], &ui);
}
