/*
 * Checks the engine's rotations, transforms, random numbers and text formatting against values
 * worked out by hand. Vectors are compared component by component within a tolerance, which is
 * wider where the components are angles in degrees. Only the transform test creates objects, so it
 * alone runs on the engine fixture.
 */
#include <cmath>
#include <set>

#include "engine_fixture.h"

using namespace ko;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerAnglesFollowTheGameFrame) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Angles come back as positive values below 360, so 350 must not return as -10.
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 45, 5), Vector3(0, 270, 0)})
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 1e-2f);
}

TEST(MathTest, LookRotationFacesTheDirection) {
    Vector3 d = Vector3(1, 0.5f, -2).normalized();
    ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d);
}

TEST_F(EngineTest, ChildWorldPoseFollowsParent) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The parent's 90 degree yaw turns the local (0, 0, 2) into (2, 0, 0), which added to (10, 0,
    // 0) gives (12, 0, 0).
    child.transform().SetLocalPosition({0, 0, 2});
    ExpectNear(child.transform().position(), {12, 0, 0});
    // Passing true keeps the world pose, so position and angles read the same without the parent.
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().eulerAngles(), {0, 90, 0}, 1e-2f);
}

TEST(RandomTest, RangesAndSeeding) {
    Random::SetGlobalSeed(7);
    std::set<int> ints;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ints.insert(v);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));  // upper end excluded
    // Float ranges include both ends.
    EXPECT_EQ(RandomEngine::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(RandomEngine::UnitFromBits(0xFFFFFFFFu), 1.0f);
    Random::SetGlobalSeed(42);
    SeededRandom a;
    int a1 = a.Next(0, 1000), ga = Random::Range(0, 1000);
    Random::SetGlobalSeed(42);
    // With the same seed and the same order of draws, both a new SeededRandom and the global
    // generator repeat their values.
    SeededRandom b;
    EXPECT_EQ(b.Next(0, 1000), a1);
    EXPECT_EQ(Random::Range(0, 1000), ga);
    EXPECT_EQ(a.Next(5, 5), 5);
}

// A placeholder that cannot be filled stays as written, whether its argument is missing, it holds
// a name or its number is too large for a 32-bit int; doubled braces stand for one.
TEST(FormatTest, FillsPlaceholdersAndNeverThrows) {
    EXPECT_EQ(Format("{0} joined", "Ann"), "Ann joined");
    EXPECT_EQ(Format("{1}-{0}-{1}", 1, 2.5f), "2.5-1-2.5");
    EXPECT_EQ(Format("{0} and {1}", "x"), "x and {1}");
    EXPECT_EQ(Format("{{0}} {0}", 3), "{0} 3");
    EXPECT_EQ(Format("{", 1), "{");
    EXPECT_EQ(Format("{x} {99999999999999}", 1), "{x} {99999999999999}");
}

}  // namespace
