/*
 * Turns a collider's geometry and scale into a Bullet shape plus the plain data that ray, sweep
 * and overlap queries need, and answers those queries. BuildShape puts the scale into the result
 * once, so the queries work in the shape's own frame at its scaled size. Boxes, spheres and
 * capsules use direct formulas and hulls test their triangle list. Triangle meshes first ask
 * Bullet's tree for candidates, which means converting to unscaled coordinates and back.
 * ShapeBounds gives the local box alone and takes a shorter way for hulls.
 */
#include "platform/physics/detail/shape_builder.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace ko::physics_detail {
namespace {

constexpr float kMinExtent = 1e-6f;
constexpr float kDefaultMargin = 0.04f;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxComponent(Vector3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}
float MinComponent(Vector3 v) {
    return std::min(v.x, std::min(v.y, v.z));
}
float Component(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Small shapes get a margin in proportion, so a tiny piece is not rounded into a ball.
float MarginFor(float smallestHalfExtent) {
    // Half extents of 0.4 and up get the full 0.04, 0.05 gets 0.005, and below 0.005 the floor of
    // 0.0005 holds.
    return std::clamp(smallestHalfExtent * 0.1f, 0.0005f, kDefaultMargin);
}

void BoundsOf(const std::vector<Vector3>& points, Vector3& lo, Vector3& hi) {
    // Starts inside out, so the first point sets both corners; an empty list leaves lo at
    // +infinity and hi at -infinity.
    lo = Vector3(1, 1, 1) * std::numeric_limits<float>::infinity();
    hi = lo * -1.0f;
    for (Vector3 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
}

// The hull of the points as outward-facing triangles.
TriangleSoup HullOf(const std::vector<Vector3>& points) {
    TriangleSoup soup;
    btConvexHullComputer computer;
    computer.compute(&points[0].x, static_cast<int>(sizeof(Vector3)), static_cast<int>(points.size()), 0, 0);
    for (int i = 0; i < computer.vertices.size(); ++i) soup.vertices.push_back(FromBt(computer.vertices[i]));
    // The average of the corners lies within the hull, which gives the winding test below a point
    // on the inner side.
    Vector3 centroid;
    for (Vector3 v : soup.vertices) centroid += v;
    if (!soup.vertices.empty()) centroid = centroid / static_cast<float>(soup.vertices.size());
    for (int f = 0; f < computer.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        // Fans the face out from v0, joining it to the previous corner and the target of the next
        // edge. The edges of a face form a ring, so the walk ends on meeting first again.
        int v0 = first->getSourceVertex();
        int v1 = first->getTargetVertex();
        for (const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace(); e != first;
             e = e->getNextEdgeOfFace()) {
            int v2 = e->getTargetVertex();
            std::array<int, 3> tri{v0, v1, v2};
            Vector3 a = soup.vertices[static_cast<size_t>(v0)];
            Vector3 n = Vector3::Cross(soup.vertices[static_cast<size_t>(v1)] - a,
                                       soup.vertices[static_cast<size_t>(v2)] - a);
            // A normal pointing towards the centroid means the triangle faces inwards, and
            // swapping two corners turns it. In a flat hull the product is zero and the order
            // stays.
            if (Vector3::Dot(n, a - centroid) < 0.0f) std::swap(tri[1], tri[2]);
            soup.triangles.push_back(tri);
            v1 = v2;
        }
    }
    return soup;
}

std::vector<Vector3> Scaled(const std::vector<Vector3>& points, Vector3 scale) {
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (Vector3 p : points) out.push_back(Vector3::Scale(p, scale));
    return out;
}

// A copy holding only whole triangles with valid indices, or the mesh itself when it is clean.
std::shared_ptr<const CollisionMesh> Validated(const std::shared_ptr<const CollisionMesh>& mesh) {
    const auto& tris = mesh->triangles;
    // Bullet reads the indices as int.
    size_t count = std::min(mesh->vertices.size(), static_cast<size_t>(std::numeric_limits<int>::max()));
    bool clean =
        tris.size() % 3 == 0 && std::all_of(tris.begin(), tris.end(), [&](uint32_t i) { return i < count; });
    if (clean) return mesh;
    Debug::LogWarning("mesh collider: dropped triangles with bad vertex indices");
    auto fixed = std::make_shared<CollisionMesh>();
    // The whole vertex list stays, used or not, so the remaining indices keep their meaning.
    fixed->vertices = mesh->vertices;
    // An incomplete tail falls away here: with 7 indices t takes 0 and 3, and the seventh is not
    // read.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k) ok = ok && tris[t + k] < count;
        if (ok)
            fixed->triangles.insert(fixed->triangles.end(), tris.begin() + static_cast<long>(t),
                                    tris.begin() + static_cast<long>(t) + 3);
    }
    return fixed;
}

void BuildHull(BuiltShape& out, const std::vector<Vector3>& points, Vector3 scale) {
    if (points.size() < 3) return;
    std::vector<Vector3> scaled = Scaled(points, scale);
    out.kind = ColliderShapeKind::ConvexHull;
    out.hull = HullOf(scaled);
    // If the hull computer yields no corners, the scaled points stand in for them; out.hull then
    // stays empty while the Bullet shape still gets its points.
    const std::vector<Vector3>& corners = out.hull.vertices.empty() ? scaled : out.hull.vertices;
    BoundsOf(corners, out.localMin, out.localMax);
    auto hull = std::make_unique<btConvexHullShape>(&corners[0].x, static_cast<int>(corners.size()),
                                                    static_cast<int>(sizeof(Vector3)));
    hull->setMargin(MarginFor(MinComponent(out.localMax - out.localMin) * 0.5f));
    out.shape = std::move(hull);
}

// The bounds BuildHull gives, without the hull. The hull computer snaps the points to an
// integer grid and gives its corners back from there, so a corner is a point snapped: snapping
// keeps the order along each axis, so the least and greatest snapped values on an axis are
// those of the least and greatest coordinates. This follows the hull computer's own arithmetic
// step by step; a test holds it to BuildShape's bounds.
void HullBounds(const std::vector<Vector3>& scaled, Vector3& lo, Vector3& hi) {
    btVector3 min(1e30f, 1e30f, 1e30f), max(-1e30f, -1e30f, -1e30f);
    for (Vector3 p : scaled) {
        btVector3 q(p.x, p.y, p.z);
        min.setMin(q);
        max.setMax(q);
    }
    btVector3 s = max - min;
    int maxAxis = s.maxAxis(), minAxis = s.minAxis();
    if (minAxis == maxAxis) minAxis = (maxAxis + 1) % 3;
    int medAxis = 3 - maxAxis - minAxis;
    // One grid step is the extent divided by 10216, so 2 units across give steps of about 0.0002.
    s /= btScalar(10216);
    if ((medAxis + 1) % 3 != maxAxis) s *= -1;
    btVector3 scaling = s;
    // A flat axis keeps its zero instead of dividing by it; snapped then returns center there,
    // which is the shared coordinate itself.
    for (int i = 0; i < 3; ++i)
        if (s[i] != 0) s[i] = btScalar(1) / s[i];
    btVector3 center = (min + max) * btScalar(0.5);
    auto snapped = [&](btVector3 p) {
        p = (p - center) * s;
        // The cast cuts towards zero, that is towards center, so a corner can land up to a step
        // inside its true place. Rounding to nearest would give other bounds than the hull has.
        btVector3 grid(static_cast<btScalar>(static_cast<int32_t>(p[0])),
                       static_cast<btScalar>(static_cast<int32_t>(p[1])),
                       static_cast<btScalar>(static_cast<int32_t>(p[2])));
        return grid * scaling + center;
    };
    btVector3 a = snapped(min), b = snapped(max);
    lo = {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::min(a.z(), b.z())};
    hi = {std::max(a.x(), b.x()), std::max(a.y(), b.y()), std::max(a.z(), b.z())};
}

void BuildMesh(BuiltShape& out, const std::shared_ptr<const CollisionMesh>& source, Vector3 scale) {
    // Kept in out because Bullet holds plain pointers into its arrays. The shape points to bvh,
    // bvh to meshData and meshData to these arrays, so each must live as long as what points to
    // it.
    out.mesh = Validated(source);
    const CollisionMesh& m = *out.mesh;
    if (m.triangles.empty()) return;
    out.kind = ColliderShapeKind::TriangleMesh;
    out.meshScale = scale;
    BoundsOf(Scaled(m.vertices, scale), out.localMin, out.localMax);
    // Bullet reads the arrays in place and never writes them.
    out.meshData = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(m.triangles.size() / 3),
        reinterpret_cast<int*>(const_cast<uint32_t*>(m.triangles.data())), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(m.vertices.size()), const_cast<float*>(&m.vertices[0].x),
        static_cast<int>(sizeof(Vector3)));
    // The tree covers the unscaled mesh and the wrapper below adds the scale, so lookups on bvh
    // itself must use unscaled coordinates.
    out.bvh = std::make_unique<btBvhTriangleMeshShape>(out.meshData.get(), true);
    out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(out.bvh.get(), ToBt(scale));
}

}  // namespace

// A result without a shape means there is nothing to collide with: a scale or size near zero, no
// mesh, too few points or no valid triangles. forceConvex matters only for a triangle mesh, which
// is then built as its hull.
BuiltShape BuildShape(const ColliderGeometry& g, Vector3 scale, bool forceConvex) {
    BuiltShape out;
    Vector3 s = Abs(scale);  // a mirrored object collides like an unmirrored one
    if (MinComponent(s) < kMinExtent) return out;
    switch (g.kind) {
        case ColliderShapeKind::Box: {
            Vector3 half = Vector3::Scale(Abs(g.size), s) * 0.5f;
            if (MinComponent(half) < kMinExtent) return out;
            out.kind = g.kind;
            out.halfExtents = half;
            out.localMin = half * -1.0f;
            out.localMax = half;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(MarginFor(MinComponent(half)));
            out.shape = std::move(box);
            break;
        }
        case ColliderShapeKind::Sphere: {
            float r = std::fabs(g.radius) * MaxComponent(s);
            if (r < kMinExtent) return out;
            out.kind = g.kind;
            out.radius = r;
            out.localMin = Vector3(-r, -r, -r);
            out.localMax = Vector3(r, r, r);
            out.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShapeKind::Capsule: {
            int axis = std::clamp(g.direction, 0, 2);
            float cross = std::max(Component(s, (axis + 1) % 3), Component(s, (axis + 2) % 3));
            float r = std::fabs(g.radius) * cross;
            float length = std::fabs(g.height) * Component(s, axis);
            if (r < kMinExtent) return out;
            // Radius 0.5, height 2, direction 1 and scale (1, 3, 2) give r = 1, length = 6 and
            // halfSegment = 2, so the bounds reach 3 along y. A height below twice the radius
            // gives zero, and the capsule becomes a sphere.
            float halfSegment = std::max(0.0f, length * 0.5f - r);
            Vector3 e;
            (axis == 0 ? e.x : (axis == 1 ? e.y : e.z)) = halfSegment;
            out.kind = g.kind;
            out.radius = r;
            out.segmentA = e * -1.0f;
            out.segmentB = e;
            out.localMin = out.segmentA - Vector3(r, r, r);
            out.localMax = out.segmentB + Vector3(r, r, r);
            // Bullet's capsule height runs between the cap centres, unlike g.height, which
            // includes the caps; hence the segment's length.
            if (axis == 0)
                out.shape = std::make_unique<btCapsuleShapeX>(r, 2.0f * halfSegment);
            else if (axis == 1)
                out.shape = std::make_unique<btCapsuleShape>(r, 2.0f * halfSegment);
            else
                out.shape = std::make_unique<btCapsuleShapeZ>(r, 2.0f * halfSegment);
            break;
        }
        case ColliderShapeKind::ConvexHull:
            if (g.mesh) BuildHull(out, g.mesh->vertices, s);
            break;
        case ColliderShapeKind::TriangleMesh:
            if (!g.mesh) break;
            if (forceConvex)
                BuildHull(out, g.mesh->vertices, s);
            else
                BuildMesh(out, g.mesh, s);
            break;
    }
    return out;
}

// Gives the box BuildShape would put in localMin and localMax. On false, lo and hi are not
// written.
bool ShapeBounds(const ColliderGeometry& g, Vector3 scale, Vector3& lo, Vector3& hi) {
    Vector3 s = Abs(scale);
    if (g.kind == ColliderShapeKind::ConvexHull) {
        if (MinComponent(s) < kMinExtent || !g.mesh || g.mesh->vertices.size() < 3) return false;
        HullBounds(Scaled(g.mesh->vertices, s), lo, hi);
        return true;
    }
    // The other kinds are built in full and thrown away, for a triangle mesh including its tree.
    // With forceConvex false the box is that of the mesh's vertices, without the hull's snapping.
    BuiltShape shape = BuildShape(g, scale, false);
    if (!shape.valid()) return false;
    lo = shape.localMin;
    hi = shape.localMax;
    return true;
}

namespace {

// Gathers the triangles of a scaled mesh that Bullet's tree reports, in the scaled frame.
struct TriangleGatherer : btTriangleCallback {
    Vector3 scale;
    TriangleSoup soup;
    void processTriangle(btVector3* tri, int, int) override {
        auto base = static_cast<int>(soup.vertices.size());
        for (int k = 0; k < 3; ++k) soup.vertices.push_back(Vector3::Scale(FromBt(tri[k]), scale));
        soup.triangles.push_back({base, base + 1, base + 2});
    }
};

struct RayTriangleVisitor : btTriangleCallback {
    Vector3 scale, o, d;
    float maxT = 0;
    bool any = false;
    ShapeHit best;
    void processTriangle(btVector3* tri, int, int) override {
        ShapeHit h;
        // After a hit its t becomes the limit, so the search narrows as the tree is walked. The
        // corners are scaled first, which keeps t in terms of the caller's o and d.
        if (RayTriangle(o, d, Vector3::Scale(FromBt(tri[0]), scale), Vector3::Scale(FromBt(tri[1]), scale),
                        Vector3::Scale(FromBt(tri[2]), scale), any ? best.t : maxT, h)) {
            best = h;
            any = true;
        }
    }
};

// No component of scale is zero here: BuildShape turns away scales below kMinExtent before a mesh
// is built.
Vector3 Unscale(Vector3 v, Vector3 scale) {
    return {v.x / scale.x, v.y / scale.y, v.z / scale.z};
}

// Far enough to cross the whole shape from o.
float Reach(const BuiltShape& s, Vector3 o, Vector3 d, float maxT, float grow) {
    Vector3 mid = (s.localMin + s.localMax) * 0.5f;
    float span = ((s.localMax - s.localMin) * 0.5f).magnitude() + grow;
    float speed = d.magnitude();
    if (speed < 1e-12f) return 0.0f;
    // The distance to the middle plus the half diagonal covers the far side: 10 away, with span 2
    // and speed 4, gives t = 3. This keeps the ray's end finite even for an infinite maxT.
    return std::min(maxT, ((o - mid).magnitude() + span) / speed);
}

// The tree compares bounding boxes, so a returned triangle may still lie outside the box; the
// callers do the exact test.
TriangleSoup MeshTrianglesIn(const BuiltShape& s, Vector3 lo, Vector3 hi) {
    TriangleGatherer gather;
    gather.scale = s.meshScale;
    s.bvh->processAllTriangles(&gather, ToBt(Unscale(lo, s.meshScale)), ToBt(Unscale(hi, s.meshScale)));
    return std::move(gather.soup);
}

}  // namespace

// o and d are in the shape's frame with the scale applied. t counts multiples of d, which need not
// have unit length.
bool RayShape(const BuiltShape& s, Vector3 o, Vector3 d, float maxT, ShapeHit& hit) {
    switch (s.kind) {
        case ColliderShapeKind::Box:
            return RayBox(o, d, s.halfExtents, maxT, hit);
        case ColliderShapeKind::Sphere:
            return RaySphere(o, d, Vector3(), s.radius, maxT, hit);
        case ColliderShapeKind::Capsule:
            return RayCapsule(o, d, s.segmentA, s.segmentB, s.radius, maxT, hit);
        case ColliderShapeKind::ConvexHull:
            return RaySoup(o, d, s.hull, maxT, hit);
        case ColliderShapeKind::TriangleMesh: {
            float reach = Reach(s, o, d, maxT, 0.0f);
            RayTriangleVisitor visit;
            visit.scale = s.meshScale;
            visit.o = o;
            visit.d = d;
            visit.maxT = reach;
            // Scaling turns a straight ray into a straight ray, so the tree can be searched in its
            // unscaled frame for the same triangles.
            s.bvh->performRaycast(&visit, ToBt(Unscale(o, s.meshScale)),
                                  ToBt(Unscale(o + d * reach, s.meshScale)));
            if (visit.any) hit = visit.best;
            return visit.any;
        }
    }
    return false;
}

// Sweeping a sphere amounts to casting a ray at the shape grown by the sphere's radius, which for
// a sphere or a capsule is just a larger radius.
bool SweepShape(const BuiltShape& s, Vector3 o, Vector3 d, float radius, float maxT, ShapeHit& hit) {
    switch (s.kind) {
        case ColliderShapeKind::Box:
            return SweepBox(o, d, s.halfExtents, radius, maxT, hit);
        case ColliderShapeKind::Sphere:
            return RaySphere(o, d, Vector3(), s.radius + radius, maxT, hit);
        case ColliderShapeKind::Capsule:
            return RayCapsule(o, d, s.segmentA, s.segmentB, s.radius + radius, maxT, hit);
        case ColliderShapeKind::ConvexHull:
            return SweepSoup(o, d, s.hull, true, radius, maxT, hit);
        case ColliderShapeKind::TriangleMesh: {
            float reach = Reach(s, o, d, maxT, radius);
            Vector3 end = o + d * reach;
            Vector3 r(radius, radius, radius);
            Vector3 lo{std::min(o.x, end.x), std::min(o.y, end.y), std::min(o.z, end.z)};
            Vector3 hi{std::max(o.x, end.x), std::max(o.y, end.y), std::max(o.z, end.z)};
            // The box spans the centre's path widened by the radius, so the triangles the sphere
            // can meet are in the list. The sweep then stops at reach, not maxT, as nothing was
            // gathered beyond it.
            TriangleSoup near = MeshTrianglesIn(s, lo - r, hi + r);
            return SweepSoup(o, d, near, false, radius, reach, hit);
        }
    }
    return false;
}

bool SphereTouchesShape(const BuiltShape& s, Vector3 c, float radius) {
    float r2 = radius * radius;
    switch (s.kind) {
        case ColliderShapeKind::Box:
            return SqrDistanceToBox(c, s.halfExtents) <= r2;
        case ColliderShapeKind::Sphere:
            return c.sqrMagnitude() <= (radius + s.radius) * (radius + s.radius);
        case ColliderShapeKind::Capsule: {
            float reach = radius + s.radius;
            return (c - ClosestPointOnSegment(c, s.segmentA, s.segmentB)).sqrMagnitude() <= reach * reach;
        }
        case ColliderShapeKind::ConvexHull:
            // The soup is only the hull's surface, so a centre deep inside needs its own test: in
            // the middle of a cube 2 wide, a sphere of radius 0.1 is still 1 away from the nearest
            // triangle.
            return InsideHull(c, s.hull) || SqrDistanceToSoup(c, s.hull) <= r2;
        case ColliderShapeKind::TriangleMesh: {
            Vector3 r(radius, radius, radius);
            // No inside test for a mesh: only its triangles near the sphere count.
            return SqrDistanceToSoup(c, MeshTrianglesIn(s, c - r, c + r)) <= r2;
        }
    }
    return false;
}

}  // namespace ko::physics_detail
