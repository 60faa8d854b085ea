// A hull's bounds worked out from its points alone must be bit for bit the bounds of the hull
// that is built: a collider that the world has not built yet (a fragment in its first frame)
// measures exactly as it will once built.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/physics/detail/shape_builder.h"

using namespace ko;

namespace {

// One input to the comparison. The label goes into the failure trace, and the scale is handed to
// both computations together with the points, staying at one on each axis unless a case gives its
// own.
struct HullCase {
    std::string what;
    std::vector<Vector3> points;
    Vector3 scale{1, 1, 1};
};

// Each point is the center plus a draw between -1 and 1 on each axis times spread, so spread is a
// half-width: 0.01 on z gives a shard about 0.02 thick at most. The braced list fixes the order of
// the draws as x, y, z, and a given seed repeats the same points with the same standard library.
std::vector<Vector3> Cloud(unsigned seed, int count, Vector3 center, Vector3 spread) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<Vector3> out;
    for (int i = 0; i < count; ++i) out.push_back(center + Vector3::Scale({u(rng), u(rng), u(rng)}, spread));
    return out;
}

std::vector<HullCase> Cases() {
    std::vector<HullCase> cases = {
        {"a box's corners",
         {{-1, -1, -1},
          {1, -1, -1},
          {1, 1, -1},
          {-1, 1, -1},
          {-1, -1, 1},
          {1, -1, 1},
          {1, 1, 1},
          {-1, 1, 1}}},
        {"a thin shard far from the origin", Cloud(3, 12, {41.3f, -7.9f, 208.6f}, {0.4f, 0.3f, 0.01f})},
        {"a flat set (no thickness at all)",
         {{0, 0, 0}, {1.3f, 0, 0}, {0.7f, 0, 2.1f}, {0.1f, 0, 0.9f}, {1.1f, 0, 1.7f}}},
        {"points on one line", {{0, 0, 0}, {0.5f, 1, 1.5f}, {1, 2, 3}, {0.25f, 0.5f, 0.75f}}},
        {"repeated points", {{1, 2, 3}, {1, 2, 3}, {4, 2, 3}, {1, 5, 3}, {1, 2, 7}, {4, 2, 3}}},
        {"a mirrored scale", Cloud(9, 20, {0.2f, 1.0f, -0.4f}, {1, 2, 0.5f}), {-2.0f, 0.5f, 3.0f}},
    };
    // Random clouds of every shape: long, flat, tiny, wide; the longest axis on each side.
    const Vector3 spreads[] = {{3, 0.2f, 1}, {0.05f, 2, 0.7f}, {1, 1, 1},   {0.001f, 0.002f, 0.0015f},
                               {50, 1, 80},  {0.3f, 0.3f, 4},  {2, 2, 0.1f}};
    unsigned seed = 100;
    // Seven spreads by three counts make 21 clouds. The seed goes up before use, so they run from
    // 101 to 121, and the center's x moves with them from 37.37 to 44.77.
    for (Vector3 spread : spreads)
        for (int count : {4, 9, 40}) {
            ++seed;
            cases.push_back(
                {"cloud " + std::to_string(seed), Cloud(seed, count, {seed * 0.37f, -1.1f, 2.9f}, spread)});
        }
    return cases;
}

TEST(ShapeBounds, AHullsBoundsFromItsPointsAreThoseOfTheBuiltHull) {
    for (const HullCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        ColliderGeometry g;
        g.kind = ColliderShapeKind::ConvexHull;
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = c.points;
        g.mesh = mesh;
        physics_detail::BuiltShape built = physics_detail::BuildShape(g, c.scale, false);
        Vector3 lo, hi;
        bool any = physics_detail::ShapeBounds(g, c.scale, lo, hi);
        // Both ways must first agree on whether there is a shape at all. A mismatch ends the whole
        // test here, so the remaining cases do not run.
        ASSERT_EQ(any, built.valid());
        if (!any) continue;
        // EXPECT_EQ compares floats with no tolerance, so a difference in the last bit fails.
        // EXPECT_FLOAT_EQ would let such a difference through.
        EXPECT_EQ(lo.x, built.localMin.x);
        EXPECT_EQ(lo.y, built.localMin.y);
        EXPECT_EQ(lo.z, built.localMin.z);
        EXPECT_EQ(hi.x, built.localMax.x);
        EXPECT_EQ(hi.y, built.localMax.y);
        EXPECT_EQ(hi.z, built.localMax.z);
    }
}

TEST(ShapeBounds, NoShapeGivesNoBounds) {
    ColliderGeometry g;
    g.kind = ColliderShapeKind::ConvexHull;
    Vector3 lo, hi;
    EXPECT_FALSE(physics_detail::ShapeBounds(g, {1, 1, 1}, lo, hi)) << "no mesh";
    auto two = std::make_shared<CollisionMesh>();
    two->vertices = {{0, 0, 0}, {1, 1, 1}};
    g.mesh = two;
    EXPECT_FALSE(physics_detail::ShapeBounds(g, {1, 1, 1}, lo, hi)) << "two points";
    // These four points span a volume, so here the refusal comes from the scale: its zero on y
    // flattens them into a plane.
    auto box = std::make_shared<CollisionMesh>();
    box->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    g.mesh = box;
    EXPECT_FALSE(physics_detail::ShapeBounds(g, {1, 0, 1}, lo, hi)) << "a zero scale";
}

}  // namespace
