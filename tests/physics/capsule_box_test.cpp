// Capsules against boxes: the exact closest points, and figures that stand, lean and are
// pushed out as the player sees them.
#include <cmath>
#include <random>

#include "physics_fixture.h"
#include "platform/physics/detail/capsule_box_contact.h"

using namespace ko;

namespace {

// The squared distance from the segment to the box by dense sampling of the segment.
float SampledDistance2(const btVector3& a, const btVector3& d, const btVector3& half) {
    float best = 1e30f;
    for (int k = 0; k <= 4000; ++k) {
        btVector3 p = a + d * (static_cast<float>(k) / 4000.0f);
        btVector3 q(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                    std::clamp(p.z(), -half.z(), half.z()));
        best = std::min(best, (p - q).length2());
    }
    return best;
}

TEST(SegmentBoxClosest, MatchesASampledSearchOverEveryKindOfSegment) {
    const btVector3 half(1.0f, 0.5f, 2.0f);
    struct Case {
        btVector3 a, b;
        const char* what;
    };
    const Case cases[] = {
        {{0, 1.5f, 0}, {0, 3, 0}, "upright above the top face"},
        {{3, 2, 0}, {3, -2, 0}, "beside a side face, spanning it"},
        {{2, 2, 3}, {3, 3, 4}, "off a corner"},
        {{-3, 1, 0}, {3, 1, 0}, "across above the top, parallel to it"},
        {{-3, 2, -3}, {3, -2, 3}, "through the box"},
        {{0.2f, 0.1f, 0}, {0.3f, 0.2f, 0.1f}, "inside"},
        {{2, 0.8f, 0}, {2, 0.8f, 0}, "a point (a capsule of no length)"},
        {{1.5f, 2, -3}, {-1.5f, 2, 3}, "skew over an edge"},
    };
    for (const Case& c : cases) {
        btVector3 onSegment, onBox;
        float got = physics_detail::SegmentBoxClosest(c.a, c.b - c.a, half, onSegment, onBox);
        EXPECT_NEAR(std::sqrt(got), std::sqrt(SampledDistance2(c.a, c.b - c.a, half)), 2e-3f) << c.what;
        EXPECT_NEAR((onSegment - onBox).length2(), got, 1e-5f) << c.what;
    }
    // And a spread of random ones.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-4, 4);
    for (int i = 0; i < 200; ++i) {
        btVector3 a(u(rng), u(rng), u(rng)), b(u(rng), u(rng), u(rng));
        btVector3 onSegment, onBox;
        float got = physics_detail::SegmentBoxClosest(a, b - a, half, onSegment, onBox);
        ASSERT_NEAR(std::sqrt(got), std::sqrt(SampledDistance2(a, b - a, half)), 3e-3f) << i;
    }
}

class CapsuleOnBoxTest : public PhysicsTest {
protected:
    // A figure: a capsule of radius 0.4 and height 1.8 standing on its feet, upright.
    GameObject& Figure(Vector3 feet, int direction = 1) {
        auto& obj = GameObject::Create("Figure");
        obj.transform().SetPosition(feet);
        auto& capsule = obj.AddComponent<CapsuleCollider>(0.4f, 1.8f);
        capsule.direction = direction;
        capsule.center = direction == 1 ? Vector3(0, 0.9f, 0) : Vector3(0, 0.4f, 0);
        obj.AddComponent<Rigidbody>().SetFreezeRotation(true);
        return obj;
    }
};

TEST_F(CapsuleOnBoxTest, AFigureComesToRestOnTheTopOfAFloorWhicheverWasMadeFirst) {
    struct Case {
        bool floorFirst;
        float yaw;      // the floor turned about the vertical
        int direction;  // the capsule's axis: upright or lying along x
        Vector3 start;  // the feet
        float restY;    // where the feet end
    };
    const Case cases[] = {
        {true, 0, 1, {0, 1.0f, 0}, 0.0f},       // dropped from a metre
        {false, 0, 1, {0.5f, 0.3f, -1}, 0.0f},  // made before the floor
        {true, 45, 1, {1, 0.5f, 1}, 0.0f},      // on a turned floor
        {true, 0, 0, {0, 1.0f, 0}, 0.0f},       // lying on its side
    };
    for (const Case& c : cases) {
        GameObject* figure = c.floorFirst ? nullptr : &Figure(c.start, c.direction);
        auto& floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
        floor.transform().SetEulerAngles({0, c.yaw, 0});
        if (!figure) figure = &Figure(c.start, c.direction);
        Steps(100);  // 2 s
        Vector3 at = figure->transform().position();
        EXPECT_NEAR(at.y, c.restY, 0.03f) << c.yaw << " " << c.direction;
        EXPECT_NEAR(at.x, c.start.x, 0.02f);  // straight down: nothing pushes it sideways
        EXPECT_NEAR(at.z, c.start.z, 0.02f);
        EXPECT_NEAR(figure->GetComponent<Rigidbody>()->velocity().magnitude(), 0.0f, 0.05f);
        GameObject::DestroyImmediate(*figure);
        GameObject::DestroyImmediate(floor);
    }
}

TEST_F(CapsuleOnBoxTest, AFigureOverlappingTheBoxIsPushedOutThroughTheNearestFace) {
    Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    // The axis's lower end 0.3 under the top: out through the top, not the far sides.
    auto& sunk = Figure({0, -0.7f, 0});
    // The axis 0.1 inside the floor's side face: out sideways (and then it falls).
    auto& side = Figure({1.9f, -0.9f, 0});
    Steps(100);
    EXPECT_NEAR(sunk.transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(sunk.transform().position().x, 0.0f, 0.02f);
    EXPECT_GT(side.transform().position().x, 2.0f + 0.4f - 0.05f);
    EXPECT_LT(side.transform().position().y, -1.0f);
}

TEST_F(CapsuleOnBoxTest, AFigureWalkingIntoAWallStopsAtItAndReportsTheHitOnce) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 4});
    auto& wall = Box("Wall", {3, 1, 0}, {1, 2, 4});
    auto& log = wall.AddComponent<ContactLog>();
    auto& figure = Figure({0, 0, 0});
    auto& body = *figure.GetComponent<Rigidbody>();
    for (int i = 0; i < 100; ++i) {
        Vector3 v = body.velocity();
        body.SetVelocity({2, v.y, 0});
        Steps(1);
    }
    EXPECT_NEAR(figure.transform().position().x, 2.5f - 0.4f, 0.05f);
    EXPECT_NEAR(figure.transform().position().y, 0.0f, 0.05f);
    EXPECT_EQ(log.Count("hit:Figure"), 1);
}

}  // namespace
