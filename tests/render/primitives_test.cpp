/*
 * Checks generated meshes by geometry rather than by stored vertex lists. Each shape passes
 * through the same helpers: edge pairing shows the surface has no holes, signed volume shows which
 * way it winds, and the normals are compared with the winding. The volume test relies on the
 * surface being closed, so the two results belong together. Separate tests cover the open plane,
 * outlines with no area, and the mesh's own validity rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/primitives.h"

using namespace ko;

namespace {

using Key = std::tuple<long, long, long>;
// Flat shading gives each face its own copy of a corner, so corners are matched by position, not
// index. Rounding to 1/10000 makes copies that differ by float noise equal: 0.50004 and 0.5 both
// become 5000.
Key Quantize(Vector3 p) {
    auto q = [](float v) { return std::lround(v * 1e4f); };
    return {q(p.x), q(p.y), q(p.z)};
}

// Closed and consistently wound: every edge a->b has exactly as many partners b->a.
bool IsClosed(const Mesh& m) {
    // Counts directed edges. Two neighbours wound the same way run their shared edge in opposite
    // directions; if one is flipped, both add to a->b and b->a is missing.
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            Key a = Quantize(m.positions[m.indices[t + e]]);
            Key b = Quantize(m.positions[m.indices[t + (e + 1) % 3]]);
            ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        auto it = edges.find({edge.second, edge.first});
        if (it == edges.end() || it->second != count) return false;
    }
    return true;
}

// Divergence theorem: positive only when the faces wind outward.
float SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                c = m.positions[m.indices[t + 2]];
        // Each triangle forms a tetrahedron with the origin, whose signed volume is a sixth of
        // this product. On a closed mesh the parts outside the shape cancel, wherever the origin
        // lies.
        v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// The stored normals agree with the winding, and (for shapes convex about the origin) point
// away from the centre.
void ExpectFlatOutwardNormals(const Mesh& m, bool convex) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
        Vector3 a = m.positions[i0], b = m.positions[i1], c = m.positions[i2];
        Vector3 face = Vector3::Cross(b - a, c - a).normalized();
        // A dot product above 0.999 allows about 2.5 degrees of difference. An ASSERT here leaves
        // only this helper, and the calling test goes on.
        for (uint32_t i : {i0, i1, i2})
            ASSERT_GT(Vector3::Dot(m.normals[i], face), 0.999f) << "triangle " << t / 3;
        if (convex) {
            // The triangle's centroid serves as the outward direction, which holds only when the
            // origin is inside a convex shape; the ell outlines therefore pass false.
            ASSERT_GT(Vector3::Dot(face, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3;
        }
    }
}

const float kSphereVolume = 4.0f / 3.0f * kPi * 0.125f;  // radius 0.5

}  // namespace

TEST(Primitives, ClosedOutwardLowPolyShapes) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        int triangles;
        float volume;
        float tolerance;  // share of the volume: low-poly facets cut corners
        bool convex;
        Vector3 size;
    };
    const std::vector<Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // concave, area 3
    std::vector<Vector2> ellClockwise(ell.rbegin(), ell.rend());
    // An outline of n corners gives 2(n - 2) cap triangles and 2n side triangles: 12 for the
    // square, 20 for the ell. The short capsule's height of 0.4 is less than its diameter, so a
    // plain sphere of size 1 is expected. The clockwise ell must match the other one exactly,
    // whichever way its corners run.
    const Case cases[] = {
        {"cube", primitives::Cube({1, 2, 3}), 12, 6.0f, 1e-4f, true, {1, 2, 3}},
        {"sphere", primitives::Sphere(), 168, kSphereVolume, 0.12f, true, {1, 1, 1}},
        {"capsule", primitives::Capsule(), 144, kPi * 0.25f + kSphereVolume, 0.10f, true, {1, 2, 1}},
        {"cylinder", primitives::Cylinder(), 48, kPi * 0.25f * 2.0f, 0.06f, true, {1, 2, 1}},
        {"cone", primitives::Cone(), 24, kPi * 0.25f / 3.0f, 0.06f, true, {1, 1, 1}},
        {"short capsule", primitives::Capsule(0.5f, 0.4f), 120, kSphereVolume, 0.12f, true, {1, 1, 1}},
        {"extruded square", primitives::ExtrudedOutline(square, 0.5f), 12, 2.0f, 1e-4f, true, {2, 2, 0.5f}},
        {"extruded ell", primitives::ExtrudedOutline(ell, 0.25f), 20, 0.75f, 1e-4f, false, {2, 2, 0.25f}},
        {"clockwise ell",
         primitives::ExtrudedOutline(ellClockwise, 0.25f),
         20,
         0.75f,
         1e-4f,
         false,
         {2, 2, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        // The helpers below index positions and normals directly, so an invalid mesh has to stop
        // the test first.
        ASSERT_TRUE(m.IsValid());
        EXPECT_EQ(m.triangleCount(), c.triangles);
        EXPECT_TRUE(IsClosed(m));
        float v = SignedVolume(m);
        EXPECT_GT(v, 0.0f) << "faces wind inward";
        EXPECT_NEAR(v, c.volume, c.volume * c.tolerance);
        ExpectFlatOutwardNormals(m, c.convex);
        Vector3 size = m.bounds.size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    }
}

TEST(Primitives, PlaneFacesUpAndSubdivides) {
    MeshPtr plane = primitives::Plane(4, 6, 3);
    // Three subdivisions per side make 3 * 3 cells of two triangles each.
    EXPECT_EQ(plane->triangleCount(), 18);
    ExpectFlatOutwardNormals(*plane, false);
    for (const Vector3& n : plane->normals) EXPECT_GT(n.y, 0.999f);
    EXPECT_NEAR(plane->bounds.size().x, 4, 1e-4f);
    EXPECT_NEAR(plane->bounds.size().z, 6, 1e-4f);
    EXPECT_EQ(primitives::Plane()->triangleCount(), 2);
}

TEST(Primitives, OutlineWithoutAreaGivesAnEmptyMesh) {
    const std::vector<std::vector<Vector2>> outlines{
        {}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    for (const auto& outline : outlines) {
        MeshPtr m = primitives::ExtrudedOutline(outline, 1.0f);
        // Callers get a mesh with no triangles, not a null pointer.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->triangleCount(), 0);
    }
    // Repeated and closing corners are dropped, not turned into slivers.
    MeshPtr closed = primitives::ExtrudedOutline({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1.0f);
    // Six points reduce to four corners, hence the same 12 triangles as a square.
    EXPECT_EQ(closed->triangleCount(), 12);
    EXPECT_TRUE(IsClosed(*closed));
}

TEST(Mesh, RecalculateNormalsAndValidity) {
    Mesh m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2};
    uint64_t before = m.version;
    m.RecalculateNormals();
    EXPECT_GT(m.version, before) << "edits must reach the renderer";
    // Cross((0,1,0), (1,0,0)) is (0,0,-1), so this corner order faces negative z.
    for (const Vector3& n : m.normals) EXPECT_NEAR(n.z, -1.0f, 1e-5f);
    EXPECT_TRUE(m.IsValid());
    // Index 7 is past the three positions and also leaves an incomplete triangle.
    m.indices.push_back(7);
    EXPECT_FALSE(m.IsValid());
    m.indices = {0, 1, 2};
    // UVs, when present, must match the positions in number; one for three is rejected.
    m.uvs = {{0, 0}};
    EXPECT_FALSE(m.IsValid());
}
