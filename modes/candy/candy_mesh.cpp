/*
 * Builds closed slabs from 2D outlines and exposes their triangles for collision. Slab first gives
 * the loops known windings, then triangulates the region for the top and bottom faces, and finally
 * raises a wall along each loop. The wall step relies on those windings, since they decide which
 * side faces out.
 */
#include "modes/candy/candy_mesh.h"

#include <algorithm>
#include <cmath>

#include "modes/candy/candy_shapes.h"
#include "platform/fracture/region_triangulation.h"

namespace candy_mesh {

namespace {

using ko::Vector2;
using ko::Vector3;

// A positive signed area means counter-clockwise; the loop is reversed only when that disagrees
// with the request.
std::vector<Vector2> Wound(std::vector<Vector2> loop, bool counterClockwise) {
    if ((candy_shapes::SignedArea(loop) > 0) != counterClockwise) std::reverse(loop.begin(), loop.end());
    return loop;
}

}  // namespace

// Starts at +x and does not repeat the first point at the end, since Slab closes loops itself.
std::vector<Vector2> Circle(float radius, int segments) {
    std::vector<Vector2> pts;
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * ko::kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return pts;
}

ko::MeshPtr Slab(const std::vector<Vector2>& outline, const std::vector<std::vector<Vector2>>& holes,
                 float y0, float y1, float uvScale, const std::string& name) {
    std::vector<std::vector<Vector2>> loops{Wound(outline, true)};
    for (const auto& h : holes) loops.push_back(Wound(h, false));

    // The loops share one point array: an outline of four points takes indices 0 to 3 and a hole
    // of three takes 4 to 6.
    std::vector<Vector2> points;
    std::vector<std::vector<uint32_t>> indexLoops;
    for (const auto& loop : loops) {
        std::vector<uint32_t> idx;
        for (Vector2 p : loop) {
            idx.push_back(static_cast<uint32_t>(points.size()));
            points.push_back(p);
        }
        indexLoops.push_back(std::move(idx));
    }
    auto uv = [uvScale](Vector2 p) { return Vector2(0.5f + p.x * uvScale, 0.5f + p.y * uvScale); };
    auto at = [](Vector2 p, float y) { return Vector3(p.x, y, p.y); };

    ko::MeshBuilder b;
    for (const auto& tri : ko::TriangulateRegion(points, indexLoops)) {
        Vector2 a = points[tri[0]], c1 = points[tri[1]], c2 = points[tri[2]];
        // Twice the signed area. Slivers are skipped, and clockwise triangles are flipped so that
        // both faces below can assume one winding.
        float area = (c1.x - a.x) * (c2.y - a.y) - (c2.x - a.x) * (c1.y - a.y);
        if (std::fabs(area) < 1e-12f) continue;
        if (area < 0) std::swap(c1, c2);
        // Counter-clockwise seen from above faces down in the game's left-handed frame.
        b.AddTriangle(at(a, y1), at(c2, y1), at(c1, y1), uv(a), uv(c2), uv(c1));
        b.AddTriangle(at(a, y0), at(c1, y0), at(c2, y0), uv(a), uv(c1), uv(c2));
    }
    // Walls: the region lies left of each loop's direction, so outwards is to the right.
    for (const auto& loop : loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            // The modulo joins the last point to the first. Top and bottom corners share a texture
            // coordinate, so the picture's edge colour runs straight down the wall.
            Vector2 p = loop[i], q = loop[(i + 1) % loop.size()];
            Vector3 p0 = at(p, y0), p1 = at(p, y1), q0 = at(q, y0), q1 = at(q, y1);
            b.AddTriangle(p0, q1, q0, uv(p), uv(q), uv(q));
            b.AddTriangle(p0, p1, q1, uv(p), uv(p), uv(q));
        }
    }
    return b.Build(name);
}

// Keeps the drawn mesh's winding, so rays meet faces from the same side as they are seen.
std::shared_ptr<const ko::CollisionMesh> CollisionOf(const ko::Mesh& mesh) {
    auto out = std::make_shared<ko::CollisionMesh>();
    out->vertices = mesh.positions;
    out->triangles = mesh.indices;
    return out;
}

}  // namespace candy_mesh
