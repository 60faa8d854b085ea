// Ray casts, sphere casts and sphere overlaps: what they report and what they must not.
#include <cmath>

#include "physics_fixture.h"

using namespace ko;

namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject()->name);
    return out;
}

// A flat ring (a thick-walled tube around y) with its faces wound outwards, like a candy
// body with the shape cut out of its middle.
std::shared_ptr<CollisionMesh> Ring(float inner, float outer, float height, int segments = 48) {
    auto mesh = std::make_shared<CollisionMesh>();
    auto add = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0) std::swap(b, c);
        for (Vector3 v : {a, b, c}) {
            mesh->triangles.push_back(static_cast<uint32_t>(mesh->vertices.size()));
            mesh->vertices.push_back(v);
        }
    };
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
        add(a, b, c, outward);
        add(a, c, d, outward);
    };
    float h = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        Vector3 mid = (d0 + d1).normalized();
        Vector3 up{0, h, 0};
        quad(d0 * outer - up, d1 * outer - up, d1 * outer + up, d0 * outer + up, mid);       // outer wall
        quad(d0 * inner - up, d1 * inner - up, d1 * inner + up, d0 * inner + up, mid * -1);  // inner wall
        quad(d0 * inner + up, d1 * inner + up, d1 * outer + up, d0 * outer + up, Vector3::up());
        quad(d0 * inner - up, d1 * inner - up, d1 * outer - up, d0 * outer - up, Vector3::down());
    }
    return mesh;
}

TEST_F(PhysicsTest, RayReportsTheNearestColliderWithItsPointNormalDistanceAndTag) {
    Box("Far", {0, 0, 10}, {1, 1, 1}).tag = "Wall";
    Box("Near", {0, 0, 5}, {1, 1, 1}).tag = "Door";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // direction need not be unit length
    EXPECT_EQ(hit.gameObject()->name, "Near");
    EXPECT_EQ(hit.tag(), "Door");
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));       // behind
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));        // no direction
}

TEST_F(PhysicsTest, RayStartingInsideAColliderDoesNotReportIt) {
    Box("Around", {0, 0, 0}, {2, 2, 2});
    Ball("Shell", {0, 0, 0}, 3.0f, false);
    GameObject::Create("Pill").AddComponent<CapsuleCollider>(0.5f, 4.0f);
    Box("Beyond", {0, 0, 8}, {1, 1, 1});
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"Beyond"}));
    // From outside the same colliders are hit, nearest first.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, -10}, {0, 0, 1})),
              (std::vector<std::string>{"Shell", "Around", "Pill", "Beyond"}));
}

TEST_F(PhysicsTest, LayerMaskAndTriggerSwitchPickWhatARaySees) {
    auto& glass = Box("Glass", {0, 0, 3}, {1, 1, 1});
    glass.layer = 8;
    Box("Zone", {0, 0, 5}, {1, 1, 1}, true);
    Box("Wall", {0, 0, 7}, {1, 1, 1});
    auto first = [](uint32_t mask, QueryTriggerInteraction q) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, mask, q)
                   ? hit.gameObject()->name
                   : std::string("none");
    };
    EXPECT_EQ(first(Physics::AllLayers, QueryTriggerInteraction::UseGlobal), "Glass");
    EXPECT_EQ(first(~(1u << 8), QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(first(~(1u << 8), QueryTriggerInteraction::Ignore), "Wall");
    EXPECT_EQ(first(1u << 8, QueryTriggerInteraction::UseGlobal), "Glass");
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(~(1u << 8), QueryTriggerInteraction::UseGlobal), "Wall");
    EXPECT_EQ(first(~(1u << 8), QueryTriggerInteraction::Collide), "Zone");
    // The default mask leaves out "Ignore Raycast".
    glass.layer = LayerMask::kIgnoreRaycast;
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore), "Wall");
}

TEST_F(PhysicsTest, CurvedAndTurnedShapesGiveExactSurfacePoints) {
    Ball("Ball", {3, 0, 0}, 1.0f, false);
    auto& pill = GameObject::Create("Pill");
    pill.transform().SetPosition({0, 0, 6});
    pill.AddComponent<CapsuleCollider>(0.5f, 3.0f).direction = 0;  // lying along x
    auto& crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    crate.transform().SetLocalScale({2, 4, 2});
    crate.transform().SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    ExpectNear(hit.point, {2, 0, 0});
    ExpectNear(hit.normal, {-1, 0, 0});
    ASSERT_TRUE(
        Physics::Raycast({1.2f, 0, 0.01f}, {0, 0, 1}, hit));  // the capsule's rounded end (x 1.0 .. 1.5)
    EXPECT_EQ(hit.gameObject()->name, "Pill");
    EXPECT_NEAR(hit.point.z, 6.0f - std::sqrt(0.25f - 0.04f), 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));  // scaled crate: 4 high
    EXPECT_EQ(hit.gameObject()->name, "Crate");
    EXPECT_NEAR(hit.distance, 3.0f, kTol);
    ASSERT_TRUE(Physics::Raycast({-5, 5, 0}, {1, 0, 0}, hit));  // turned 45 degrees: its edge faces us
    EXPECT_NEAR(hit.point.x, -std::sqrt(2.0f), 1e-3f);
}

TEST_F(PhysicsTest, MeshRaysSeeOnlyFrontFacesSoTheGrooveCanBeFound) {
    auto& candy = GameObject::Create("Candy");
    candy.AddComponent<MeshCollider>().SetMesh(Ring(1.0f, 2.0f, 0.2f));
    RaycastHit hit;
    // From the middle of the hole, outwards: the inner wall, facing back at us.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.0f, 2e-3f);
    EXPECT_LT(hit.normal.x, -0.99f);
    // From inside the body: neither wall it starts between.
    EXPECT_FALSE(Physics::Raycast({1.5f, 0, 0}, {1, 0, 0}, hit));
    // Inwards from the body: across the hole to the far inner wall.
    ASSERT_TRUE(Physics::Raycast({1.5f, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 2e-3f);
    // The same ring as a convex collider fills its hole.
    candy.GetComponent<MeshCollider>()->convex = true;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 2e-3f);
}

TEST_F(PhysicsTest, BadMeshIndicesAreDroppedNotFollowed) {
    auto& obj = GameObject::Create("Broken");
    obj.AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 7, 1, 2});
    Steps(1);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit));  // the one good triangle faces up
    EXPECT_FALSE(Physics::Raycast({0, -1, 0}, {0, 1, 0}, hit));
}

TEST_F(PhysicsTest, QueriesSeeCollidersCreatedAndMovedThisFrame) {
    auto& mover = Box("Mover", {0, 0, 5}, {1, 1, 1});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    mover.transform().SetPosition({0, 10, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    mover.GetComponent<BoxCollider>()->size = {1, 30, 1};  // grown down to the ray again
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    auto& zero = Box("Flat", {0, 0, 2}, {1, 1, 1});
    zero.transform().SetLocalScale({1, 0, 1});  // scaled to nothing: meets nothing
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Mover");
}

TEST_F(PhysicsTest, QueriesFollowAParentMovedTurnedOrScaledAndACentreMoved) {
    // A thin plate on a child object, hit by a ray along z; every change lands between two
    // queries of the same frame.
    auto& rig = GameObject::Create("Rig");
    rig.transform().SetPosition({0, 0, 5});
    auto& plate = GameObject::Create("Plate", &rig.transform());
    auto& box = plate.AddComponent<BoxCollider>(Vector3(1, 1, 0.2f));
    auto distance = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 4.9f, kTol);
    rig.transform().SetPosition({0, 0, 8});
    EXPECT_NEAR(distance(), 7.9f, kTol);
    rig.transform().SetLocalScale({1, 1, 5});  // the plate is 1 thick now
    EXPECT_NEAR(distance(), 7.5f, kTol);
    rig.transform().SetEulerAngles({0, 90, 0});  // turned: 5 wide along z, 1 along x
    EXPECT_NEAR(distance(), 7.5f, kTol);
    box.center = {0.2f, 0, 0};  // the turned x points back along the ray
    EXPECT_NEAR(distance(), 7.3f, kTol);
    rig.transform().SetPosition({3, 0, 8});  // out of the ray's way
    EXPECT_LT(distance(), 0);
    // Another parent with the same local pose: the plate goes where that parent is.
    auto& other = GameObject::Create("Other");
    other.transform().SetPosition({0, 0, 6});
    plate.transform().SetParent(&other.transform(), false);
    EXPECT_NEAR(distance(), 5.9f, kTol);
    plate.transform().SetParent(nullptr, false);  // round the ray's start: not seen from inside
    EXPECT_LT(distance(), 0);
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatTouchesIt) {
    Box("Touching", {1.4f, 0, 0}, {1, 1, 1});  // face at 0.9
    Box("Apart", {-2, 0, 0}, {1, 1, 1});       // face at -1.5
    Ball("Ball", {0, 0, 2.2f}, 1.0f, false);   // reaches 1.2
    auto& pill = GameObject::Create("Pill");
    pill.transform().SetPosition({0, 3, 0});
    pill.AddComponent<CapsuleCollider>(0.5f, 3.0f);  // reaches down to 1.5
    Box("Node", {0, -0.5f, 0}, {0.1f, 0.1f, 0.1f}).layer = 9;
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name);
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"Touching", "Node"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1u << 9))),
              (std::vector<std::string>{"Touching"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.6f, ~(1u << 9))),
              (std::vector<std::string>{"Touching", "Apart", "Ball", "Pill"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -20}, 1.0f).empty());
    auto& ring = GameObject::Create("Ring");
    ring.transform().SetPosition({0, 0, -20});
    ring.AddComponent<MeshCollider>().SetMesh(Ring(1.0f, 2.0f, 0.2f));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -20}, 0.9f).empty());  // in the hole, off the walls
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, -20}, 1.1f)), (std::vector<std::string>{"Ring"}));
}

TEST_F(PhysicsTest, SphereCastStopsWhereTheSphereFirstTouches) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Box("Post", {3, 1, 0}, {1, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Floor");
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    ExpectNear(hit.point, {0, 0, 0});
    ExpectNear(hit.normal, {0, 1, 0});
    // Sideways at the post's corner height: its face at x = 2.5.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Post");
    EXPECT_NEAR(hit.distance, 2.0f, kTol);
    // Grazing the post's top edge (y 2) from above its height: touches the rounded edge.
    ASSERT_TRUE(Physics::SphereCast({0, 2.3f, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f - std::sqrt(0.25f - 0.09f), 1e-3f);
    // A sphere cast starting in the floor ignores it.
    EXPECT_FALSE(Physics::SphereCast({-3, 0, 0}, 0.2f, {0, -1, 0}, hit, 3.0f));
}

}  // namespace
