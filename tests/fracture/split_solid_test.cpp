// The geometry of fracturing: the pieces partition the source exactly (no gap, no overlap),
// each piece is a closed outward surface, and radial sectors follow their rays.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "fracture_checks.h"
#include "fracture_shapes.h"
#include "platform/fracture/mesh_splitter.h"
#include "platform/fracture/region_triangulation.h"
#include "platform/fracture/solid_clip.h"

using namespace ko;
namespace fc = fracture_checks;
namespace fs = fracture_shapes;

namespace {

// One row of the parameter table. `scale` is applied while the mesh is turned into a solid, so
// sizes, volumes and pieces are all in scaled units. `radialAxis` is handed to every split,
// Voronoi ones included. `expectedPieces` is an exact count, not an upper limit.
struct SplitCase {
    std::string name;
    MeshPtr mesh;
    Vector3 scale;
    FractureSettings settings;
    Vector3 radialAxis;
    int expectedPieces;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `SplitCase`. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

FractureSettings Voronoi(int cells) {
    FractureSettings s;
    s.type = FractureType::Voronoi;
    s.voronoi.cells = cells;
    return s;
}

// With the defaults the solid falls into `rays` wedges. Each ring adds another `rays` pieces, and
// a positive radius adds one centre piece if the solid has material there. 5 rays, 1 ring and a
// radius of 0.2 give 1 + 5 * 2 = 11.
FractureSettings Radial(int rays, int rings = 0, float radius = 0, float fragmentSize = 0.5f) {
    FractureSettings s;
    s.type = FractureType::Radial;
    s.radial.rays = rays;
    s.radial.rings = rings;
    s.radial.radius = radius;
    s.radial.fragmentSize = fragmentSize;
    return s;
}

// The counts hold for these shapes and the fixed seed in the test. The ring has a radius in its
// settings yet expects 5 pieces, not 6: its hole reaches out to 0.55, so a centre piece of radius
// 0.01 would hold nothing.
std::vector<SplitCase> Cases() {
    const Vector3 one = Vector3::one();
    const Vector3 z = Vector3::forward(), y = Vector3::up();
    // Pulling the seeds inwards or jittering the rays moves the cuts but must not lose a piece, so
    // both variants still expect 7.
    FractureSettings biased = Voronoi(7);
    biased.voronoi.centerBias = 0.8f;
    FractureSettings jittered = Radial(7);
    jittered.radial.divergence = 0.6f;
    return {
        {"BoxVoronoi", primitives::Cube({2, 1, 1.5f}), one, Voronoi(8), y, 8},
        {"BoxRadial", primitives::Cube(), one, Radial(6), y, 6},
        {"GlassPanelVoronoi", primitives::Cube(), {2, 1.2f, 0.05f}, Voronoi(10), y, 10},
        {"HexagonRadialAboutExtrusion", primitives::ExtrudedOutline(fs::Outline(6, 1), 0.2f), one, Radial(5),
         z, 5},
        {"StarVoronoi", primitives::ExtrudedOutline(fs::Outline(5, 1, 0.45f), 0.15f), one, Voronoi(6), z, 6},
        {"StarRadialWithCentreAndRing", primitives::ExtrudedOutline(fs::Outline(5, 1, 0.5f), 0.15f), one,
         Radial(5, 1, 0.2f, 0.15f), z, 1 + 5 * 2},
        {"StarVoronoiPulledToCentre", primitives::ExtrudedOutline(fs::Outline(6, 1, 0.6f), 0.1f), one, biased,
         z, 7},
        {"CylinderJitteredRays", primitives::Cylinder(1, 0.3f, 16), one, jittered, y, 7},
        {"SphereVoronoi", primitives::Sphere(0.5f), one, Voronoi(5), y, 5},
        {"RingLikeACandyBody", fs::Ring(1, 0.55f, 0.12f, 24), one, Radial(5, 0, 0.01f, 0.4f), y, 5},
    };
}

class SplitSolidTest : public ::testing::TestWithParam<SplitCase> {};

}  // namespace

// Runs once for each row of `Cases()`. Summed volumes alone could hide a gap made up for by an
// overlap, so random points are also tested against every piece.
TEST_P(SplitSolidTest, PiecesPartitionTheSourceIntoClosedOutwardSolids) {
    const SplitCase& c = GetParam();
    FractureSolid source = FractureSolid::FromMesh(*c.mesh, c.scale);
    // The reference is the solid written back to a mesh, not `c.mesh`, because only the solid has
    // the scale applied. The zero centre keeps it in the solid's own coordinates, where the probes
    // are drawn.
    MeshPtr sourceMesh = source.ToMesh("source", {}, Color::white(), false, false);
    // Volume and ray parity mean nothing on an open surface, so the test stops here if the source
    // itself has a crack.
    ASSERT_TRUE(fc::IsClosed(*sourceMesh));
    double sourceVolume = fc::Volume(*sourceMesh);

    SeededRandom seeded(1234);
    FractureRandom random(&seeded);
    std::vector<FracturePiece> pieces =
        SplitSolid(source, c.settings, c.radialAxis, source.bounds().center, random);
    ASSERT_EQ(static_cast<int>(pieces.size()), c.expectedPieces);

    std::vector<MeshPtr> meshes;
    double total = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The mesh is written relative to the piece's centre, while the solid keeps the source's
        // coordinates. Moving a closed surface does not change its volume, so the sums below are
        // unaffected.
        MeshPtr m = pieces[i].solid.ToMesh("piece", pieces[i].center, Color::white(), false, false);
        EXPECT_TRUE(fc::IsClosed(*m)) << "piece " << i;
        EXPECT_TRUE(fc::NormalsPointOut(*m)) << "piece " << i;
        // The tolerance scales with the source. The glass panel's volume is 2 * 1.2 * 0.05 = 0.12,
        // so each of its pieces may be off by 1.2e-5 at most.
        EXPECT_NEAR(fc::Volume(*m), pieces[i].volume, 1e-4 * sourceVolume) << "piece " << i;
        total += fc::Volume(*m);
        meshes.push_back(m);
    }
    EXPECT_NEAR(total, sourceVolume, 1e-3 * sourceVolume);

    // Every point of the source lies in exactly one piece; no point outside lies in any.
    SeededRandom probes(99);
    // Probes are drawn from the bounding box. For a star or a ring many fall in the box but
    // outside the shape, and those check that no piece reaches past the source.
    Bounds b = source.bounds();
    int inside = 0;
    for (int i = 0; i < 400; ++i) {
        Vector3 p(probes.Range(b.min().x, b.max().x), probes.Range(b.min().y, b.max().y),
                  probes.Range(b.min().z, b.max().z));
        bool inSource = fc::Contains(*sourceMesh, p);
        inside += inSource;
        int holders = 0;
        // The probe is moved into the piece's own coordinates, undoing the shift made when its
        // mesh was written.
        for (size_t k = 0; k < pieces.size(); ++k) holders += fc::Contains(*meshes[k], p - pieces[k].center);
        ASSERT_EQ(holders, inSource ? 1 : 0) << "probe " << i << " at " << p.x << "," << p.y << "," << p.z;
    }
    EXPECT_GT(inside, 20);  // the probes did reach inside
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, SplitSolidTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(RadialFracture, SectorsCoverTheDiscRayByRay) {
    MeshPtr disc = primitives::Cylinder(1.0f, 0.2f, 36);
    FractureSolid solid = FractureSolid::FromMesh(*disc);
    FractureSettings s = Radial(6);
    s.radial.startAngle = 15.0f;
    FractureRandom random;
    std::vector<FracturePiece> pieces = SplitSolid(solid, s, Vector3::up(), {}, random);
    ASSERT_EQ(pieces.size(), 6u);
    // The radial basis: the first ray's direction is found from the first piece's centre.
    for (size_t k = 0; k < pieces.size(); ++k) {
        // The axis is the y axis, so angles are measured in the xz plane.
        float centreAngle = std::atan2(pieces[k].center.z, pieces[k].center.x) * kRad2Deg;
        for (size_t j = 0; j < pieces.size(); ++j) {
            if (j == k) continue;
            float other = std::atan2(pieces[j].center.z, pieces[j].center.x) * kRad2Deg;
            // Neighbours are 60 degrees apart, with one degree left for rounding. `DeltaAngle`
            // takes the short way round, so 170 and -130 count as 60 apart, not 300.
            EXPECT_GT(std::fabs(mathf::DeltaAngle(centreAngle, other)), 59.0f) << k << " vs " << j;
        }
        // Each piece spans exactly its 60 degrees: every corner within 30 degrees of its middle.
        for (const Vector3& p : pieces[k].solid.positions) {
            // A point on the axis belongs to every sector and has no meaningful angle; rounding
            // noise would decide what `atan2` returns.
            if (std::hypot(p.x, p.z) < 1e-4f) continue;  // on the axis
            float a = std::atan2(p.z, p.x) * kRad2Deg;
            EXPECT_LE(std::fabs(mathf::DeltaAngle(centreAngle, a)), 30.01f);
        }
        // The disc has 36 sides, so turning it by 60 degrees maps it onto itself. All six sectors
        // are therefore equal, whatever the start angle.
        EXPECT_NEAR(pieces[k].volume, fc::Volume(*disc) / 6.0, 1e-4);
    }
}

TEST(RadialFracture, CentrePieceIsThePolygonTheRaysMakeAtItsRadius) {
    MeshPtr disc = primitives::Cylinder(1.0f, 0.2f, 48);
    FractureSolid solid = FractureSolid::FromMesh(*disc);
    const int rays = 7;
    const float r = 0.3f;
    FractureRandom random;
    std::vector<FracturePiece> pieces =
        SplitSolid(solid, Radial(rays, 2, r, 0.2f), Vector3::up(), {}, random);
    // One centre piece, then three pieces along each of the 7 sectors: two rings and what lies
    // beyond them, 22 in all.
    ASSERT_EQ(pieces.size(), static_cast<size_t>(1 + rays * 3));
    // Seven triangles with two sides of length r and 2 * pi / 7 between them: about 0.2463,
    // against 0.2827 for a full circle. The tolerance below is far too tight for a round centre to
    // pass.
    double polygon = rays * 0.5 * r * r * std::sin(2 * kPi / rays);
    // The centre piece comes first in the list. The factor 0.2 is the height of the disc.
    EXPECT_NEAR(pieces[0].volume, polygon * 0.2, 1e-5);
    EXPECT_NEAR(pieces[0].center.magnitude(), 0.0f, 1e-4f);
}

TEST(SolidClip, CutAcrossARingCapsWithAHoledFace) {
    MeshPtr ring = fracture_shapes::Ring(1, 0.5f, 0.4f, 20);
    FractureSolid solid = FractureSolid::FromMesh(*ring);
    ASSERT_TRUE(fc::IsClosed(*solid.ToMesh("ring", {}, Color::white(), false, false)));
    // A cut parallel to the faces: its cap is an annulus, the hole bridged into the outline.
    FractureSolid lower = ClipSolid(solid, HalfSpace{Vector3::up(), 0.05f}, 1e-6f);
    MeshPtr m = lower.ToMesh("lower", {}, Color::white(), false, false);
    EXPECT_TRUE(fc::IsClosed(*m));
    EXPECT_TRUE(fc::NormalsPointOut(*m));
    // The ring spans y from -0.2 to 0.2 and the half-space keeps what lies below 0.05, so 0.25 of
    // its 0.4 thickness remains.
    EXPECT_NEAR(fc::Volume(*m), fc::Volume(*ring) * 0.25 / 0.4, 1e-5);
    float capArea = 0;
    for (const SolidTriangle& t : lower.triangles) {
        // Only faces made by the cut are marked interior; the ring's own bottom and walls are left
        // out of the sum.
        if (!t.interior) continue;
        Vector3 a = lower.positions[t.corners[0].vertex], b = lower.positions[t.corners[1].vertex],
                c = lower.positions[t.corners[2].vertex];
        capArea += Vector3::Cross(b - a, c - a).y * 0.5f;  // signed: a cap turned over would subtract
    }
    // Twenty triangles make the outer polygon of radius 1. The hole has half that radius and so a
    // quarter of the area, leaving about 2.318.
    double annulus = 20 * 0.5 * std::sin(2 * kPi / 20) * (1.0 - 0.25);
    EXPECT_NEAR(capArea, annulus, 1e-4);
}

TEST(SolidClip, CutsThroughCornersAndAlongFacesStayClosed) {
    // Planes through the cube's corners and along its faces: points land exactly on the cut.
    FractureSolid cube = FractureSolid::FromMesh(*primitives::Cube());
    // A half-space keeps the points whose dot product with the normal is at most the offset. The
    // normals need not be unit length: x + y + z = 0.5 must pass through three corners as written,
    // not lie 0.5 from the centre.
    const HalfSpace cuts[] = {
        {Vector3(1, 1, 0), 0.0f},   // through two opposite edges
        {Vector3(1, 1, 1), 0.5f},   // through three corners
        {Vector3::right(), 0.5f},   // along a face: nothing removed
        {Vector3::right(), -0.5f},  // along the opposite face: nothing left
        {Vector3(0, 1, 0), 0.0f},   // through the middle
    };
    // In the order of `cuts`. The second cut takes off a corner tetrahedron with three legs of
    // length 1, a volume of 1/6.
    const double volumes[] = {0.5, 5.0 / 6.0, 1.0, 0.0, 0.5};
    for (size_t i = 0; i < std::size(cuts); ++i) {
        FractureSolid piece = ClipSolid(cube, cuts[i], 1e-6f);
        MeshPtr m = piece.ToMesh("piece", {}, Color::white(), false, false);
        EXPECT_NEAR(fc::Volume(*m), volumes[i], 1e-5) << "cut " << i;
        if (volumes[i] > 0) {
            EXPECT_TRUE(fc::IsClosed(*m)) << "cut " << i;
        }
    }
}

// Exactly equal solids: the same positions in the same order and the same corners.
::testing::AssertionResult SameSolid(const FractureSolid& a, const FractureSolid& b) {
    // Sizes are compared first so that the loops below can index both solids with one counter.
    if (a.positions.size() != b.positions.size() || a.triangles.size() != b.triangles.size())
        return ::testing::AssertionFailure() << a.positions.size() << "/" << a.triangles.size() << " against "
                                             << b.positions.size() << "/" << b.triangles.size();
    for (size_t i = 0; i < a.positions.size(); ++i)
        if (a.positions[i].x != b.positions[i].x || a.positions[i].y != b.positions[i].y ||
            a.positions[i].z != b.positions[i].z)
            return ::testing::AssertionFailure() << "position " << i;
    for (size_t t = 0; t < a.triangles.size(); ++t)
        for (size_t k = 0; k < 3; ++k) {
            const SolidCorner &p = a.triangles[t].corners[k], &q = b.triangles[t].corners[k];
            // Vertex indices must match too, so the same shape built in another order counts as
            // different. Nothing is given a tolerance, as leftovers from an earlier cut might
            // shift a value only slightly.
            if (p.vertex != q.vertex || p.uv.x != q.uv.x || p.uv.y != q.uv.y || p.color.r != q.color.r ||
                a.triangles[t].interior != b.triangles[t].interior)
                return ::testing::AssertionFailure() << "triangle " << t;
        }
    return ::testing::AssertionSuccess();
}

TEST(SolidClip, OneClipperCuttingCellAfterCellGivesWhatAFreshCutGives) {
    // Big cells after small ones, a cell that misses, one that leaves nothing: whatever the
    // clipper kept from the cuts before must not show in the next.
    FractureSolid star =
        FractureSolid::FromMesh(*primitives::ExtrudedOutline(fs::Outline(5, 1, 0.45f), 0.15f));
    SeededRandom seeded(11);
    FractureRandom random(&seeded);
    std::vector<FractureCell> cells = VoronoiCells(VoronoiSeeds(star, VoronoiFractureSettings{}, 7, random));
    // The star's outline has radius 1, so its y stays within -1 and 1, and planes at 5 and -5 miss
    // it on either side.
    cells.push_back({HalfSpace{Vector3::up(), 5.0f}});   // misses: all kept
    cells.push_back({HalfSpace{Vector3::up(), -5.0f}});  // nothing left
    // Coming straight after the cell that leaves nothing, this checks that the clipper recovers
    // from an empty result. A cell keeps only what lies inside all of its half-spaces.
    cells.push_back({HalfSpace{{0.3f, 0.2f, 1}, 0.02f}, HalfSpace{Vector3::right(), 0.1f}});  // two cuts
    // Declared outside the loop on purpose: one made afresh for each cell would have nothing to
    // carry over.
    SolidClipper clipper;
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_TRUE(SameSolid(clipper.Clip(star, cells[i], 1e-6f), ClipSolid(star, cells[i], 1e-6f)))
            << "cell " << i;
}

TEST(RegionTriangulation, FillsOutlinesMinusHolesWithCounterClockwiseTriangles) {
    // Two outlines, one with two holes, with collinear points on the sides.
    std::vector<Vector2> pts = {{0, 0},    {2, 0},    {4, 0},    {4, 3},    {0, 3},  // outline A
                                {1, 1},    {1, 2},    {2, 2},    {2, 1},             // hole 1 (cw)
                                {2.5f, 1}, {2.5f, 2}, {3.5f, 2}, {3.5f, 1},          // hole 2 (cw)
                                {5, 0},    {6, 0},    {6, 1},    {5, 1}};            // outline B
    // Each loop lists indices into `pts`. Nothing marks a hole except its clockwise direction.
    std::vector<std::vector<uint32_t>> loops = {
        {0, 1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    auto tris = TriangulateRegion(pts, loops);
    double area = 0;
    for (const auto& t : tris) {
        Vector2 a = pts[t[0]], b = pts[t[1]], c = pts[t[2]];
        double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Triangles of no area are allowed, since the point (2, 0) lies on a straight side. One
        // wound clockwise fails here, where the area sum alone might let it cancel against
        // another.
        EXPECT_GE(cross, -1e-6);
        area += cross * 0.5;
    }
    // Outline A is 4 x 3, each hole and outline B is 1 x 1, which makes 11.
    EXPECT_NEAR(area, 12.0 - 1.0 - 1.0 + 1.0, 1e-5);
}

TEST(FractureInput, OddSettingsStillCutTheWholeSolidIntoABoundedCount) {
    // Every ordered comparison with NaN is false, so a plain range check can let it through; that
    // is why it gets cases of its own.
    const float nan = std::nanf("");
    std::vector<std::pair<const char*, FractureSettings>> cases;
    // Each case starts from ordinary settings and changes one field, so a failure points at that
    // field.
    auto radial = [&](const char* name, auto tweak) {
        FractureSettings s = Radial(5, 1, 0.1f, 0.2f);
        tweak(s.radial);
        cases.emplace_back(name, s);
    };
    auto voronoi = [&](const char* name, auto tweak) {
        FractureSettings s = Voronoi(6);
        tweak(s.voronoi);
        cases.emplace_back(name, s);
    };
    radial("no rays", [](auto& r) { r.rays = 0; });
    radial("negative rays", [](auto& r) { r.rays = -3; });
    radial("a thousand rays", [](auto& r) { r.rays = 1000; });
    radial("NaN divergence", [&](auto& r) { r.divergence = nan; });
    radial("NaN start", [&](auto& r) { r.startAngle = nan; });
    radial("negative ring depth", [](auto& r) { r.fragmentSize = -1; });
    radial("many rings", [](auto& r) { r.rings = 1 << 20; });
    voronoi("no cells", [](auto& v) { v.cells = 0; });
    voronoi("a million cells", [](auto& v) { v.cells = 1000000; });
    voronoi("NaN bias", [&](auto& v) { v.centerBias = nan; });

    MeshPtr cube = primitives::Cube();
    FractureSolid solid = FractureSolid::FromMesh(*cube);
    for (const auto& [name, settings] : cases) {
        // Seeded anew for each case, so adding or reordering cases does not change the others.
        SeededRandom seeded(4);
        FractureRandom random(&seeded);
        auto pieces = SplitSolid(solid, settings, Vector3::up(), {}, random);
        EXPECT_GE(pieces.size(), 1u) << name;
        // One loose limit for both kinds of fracture. A radial one yields at most 1 + rays *
        // (rings + 1) pieces, which never exceeds rays * (rings + 2) once there is at least one
        // ray.
        EXPECT_LE(pieces.size(),
                  static_cast<size_t>(kMaxFractureCells + kMaxFractureRays * (kMaxFractureRings + 2)))
            << name;
        double total = 0;
        for (const FracturePiece& p : pieces) total += p.volume;
        // The unit cube must be wholly accounted for, so limiting the count by dropping pieces
        // would fail. A NaN that reached any volume fails here as well.
        EXPECT_NEAR(total, 1.0, 1e-3) << name;
    }
}
