/*
 * Cuts a triangle surface with a plane and closes the opening. Vertices are first classed as kept,
 * removed or on the plane; triangles are then copied, dropped or split, the edges left open along
 * the plane are chained into loops and filled, and unused positions are removed. The cap has to
 * follow the splitting, since it is built from the edges that splitting leaves without a partner.
 * A cell repeats this for each half-space on the result of the one before.
 */
#include "platform/fracture/solid_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/fracture/region_triangulation.h"

namespace ko {

namespace {

// The same key for both directions: 3-7 and 7-3 both give 3 in the high half and 7 in the low
// half. Cap relies on that layout to unpack the ends.
uint64_t EdgeKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

// Two unit vectors across the plane with Cross(u, v) = n, so counter-clockwise in (u, v) is
// the winding of a face whose outside is +n.
void PlaneBasis(Vector3 n, Vector3& u, Vector3& v) {
    // The helper must not run nearly parallel to n, or the cross product would vanish. When |n.x|
    // is at least 0.6, a unit normal has |n.y| of at most 0.8, so the other axis will do.
    Vector3 helper = std::fabs(n.x) < 0.6f ? Vector3::right() : Vector3::up();
    u = Vector3::Cross(helper, n).normalized();
    v = Vector3::Cross(n, u);
}

// Serves one cut: it refers to the input solid without copying it, so that solid must outlive Run,
// and Run moves the triangles out at the end, so it is called once.
class Clipper {
public:
    Clipper(const FractureSolid& in, Vector3 n, float offset, float eps) : in_(in), n_(n) {
        dist_.resize(in.positions.size());
        side_.resize(in.positions.size());
        for (size_t i = 0; i < in.positions.size(); ++i) {
            const Vector3& p = in.positions[i];
            double d = static_cast<double>(n.x) * p.x + static_cast<double>(n.y) * p.y +
                       static_cast<double>(n.z) * p.z - offset;
            dist_[i] = d;
            // With an eps of 1e-5 a vertex 5e-6 away counts as on the plane. It is then reused as
            // a cut vertex, where otherwise a new one would be made right beside it.
            side_[i] = d > eps ? 1 : (d < -eps ? -1 : 0);
        }
    }

    FractureSolid Run() {
        bool anyIn = false, anyOut = false;
        for (const SolidTriangle& t : in_.triangles)
            for (const SolidCorner& c : t.corners) {
                // Sides are read through the triangles, so positions no triangle uses have no say.
                anyIn = anyIn || side_[c.vertex] < 0;
                anyOut = anyOut || side_[c.vertex] > 0;
            }
        if (!anyOut) return in_;
        if (!anyIn) return {};
        // Source vertices keep their indices and cut points are appended after them, so untouched
        // triangles can be copied as they are.
        out_.positions = in_.positions;
        onPlane_.assign(in_.positions.size(), false);
        for (size_t i = 0; i < side_.size(); ++i) onPlane_[i] = side_[i] == 0;
        for (const SolidTriangle& t : in_.triangles) ClipTriangle(t);
        Cap();
        return Compacted();
    }

private:
    int Side(const SolidCorner& c) const { return side_[c.vertex]; }

    void ClipTriangle(const SolidTriangle& t) {
        int s0 = Side(t.corners[0]), s1 = Side(t.corners[1]), s2 = Side(t.corners[2]);
        if (s0 <= 0 && s1 <= 0 && s2 <= 0) {
            if (s0 == 0 && s1 == 0 && s2 == 0) {
                // Lying in the cut: it bounds the kept part only when it faces out of the cut.
                const Vector3& a = in_.positions[t.corners[0].vertex];
                Vector3 normal = Vector3::Cross(in_.positions[t.corners[1].vertex] - a,
                                                in_.positions[t.corners[2].vertex] - a);
                // A face turned against n bounds material on the removed side; the cap covers
                // whatever opening its loss leaves.
                if (Vector3::Dot(normal, n_) <= 0) return;
            }
            out_.triangles.push_back(t);
            return;
        }
        // At least one corner is outside and none is inside, so the triangle meets the kept side
        // in an edge or a point at most.
        if (s0 >= 0 && s1 >= 0 && s2 >= 0) return;
        // Two corners inside and one outside is the largest case: both kept corners plus two cut
        // points. Walking the corners in order preserves the winding.
        SolidCorner poly[4];
        int count = 0;
        for (size_t k = 0; k < 3; ++k) {
            const SolidCorner& a = t.corners[k];
            const SolidCorner& b = t.corners[(k + 1) % 3];
            int sa = Side(a), sb = Side(b);
            if (sa <= 0) poly[count++] = a;
            // The product is negative only for strictly opposite sides; an edge ending on the
            // plane already has its vertex there and needs no cut.
            if (sa * sb < 0) poly[count++] = Cut(a, b);
        }
        for (int k = 1; k + 1 < count; ++k) {
            SolidTriangle piece;
            piece.corners = {poly[0], poly[k], poly[k + 1]};
            piece.interior = t.interior;
            out_.triangles.push_back(piece);
        }
    }

    // The corner where edge a-b meets the plane; both triangles on the edge get the same vertex.
    SolidCorner Cut(const SolidCorner& a, const SolidCorner& b) {
        double da = dist_[a.vertex], db = dist_[b.vertex];
        // The distances have opposite signs, so the divisor is never zero and t lies between 0 and
        // 1: da = -1 and db = 3 give 0.25.
        double t = da / (da - db);
        uint64_t key = EdgeKey(a.vertex, b.vertex);
        auto it = cutVertex_.find(key);
        uint32_t vertex;
        if (it != cutVertex_.end()) {
            vertex = it->second;
        } else {
            // From the lower index, so the point does not depend on which triangle asks first.
            uint32_t lo = std::min(a.vertex, b.vertex), hi = std::max(a.vertex, b.vertex);
            double tl = dist_[lo] / (dist_[lo] - dist_[hi]);
            Vector3 pl = in_.positions[lo], ph = in_.positions[hi];
            Vector3 p(static_cast<float>(pl.x + (ph.x - pl.x) * tl),
                      static_cast<float>(pl.y + (ph.y - pl.y) * tl),
                      static_cast<float>(pl.z + (ph.z - pl.z) * tl));
            vertex = static_cast<uint32_t>(out_.positions.size());
            out_.positions.push_back(p);
            // onPlane_ must grow with the positions, as Cap looks up every vertex in it.
            onPlane_.push_back(true);
            cutVertex_[key] = vertex;
        }
        auto ft = static_cast<float>(t);
        SolidCorner c;
        c.vertex = vertex;
        // Worked out for each triangle and not stored with the vertex, since two triangles may
        // carry different uvs or colours along a shared edge.
        c.uv = a.uv + (b.uv - a.uv) * ft;
        c.color = Color::Lerp(a.color, b.color, ft);
        return c;
    }

    // Closes the cut: the kept surface's open edges (all in the plane) chained into loops and
    // triangulated, wound the other way round.
    void Cap() {
        std::map<uint64_t, int> net;  // + for a lower-to-higher edge, - for the reverse
        for (const SolidTriangle& t : out_.triangles)
            for (size_t k = 0; k < 3; ++k) {
                uint32_t a = t.corners[k].vertex, b = t.corners[(k + 1) % 3].vertex;
                // An edge shared by two triangles with matching winding adds +1 and -1 and
                // cancels. What remains nonzero is open.
                net[EdgeKey(a, b)] += a < b ? 1 : -1;
            }
        struct Edge {
            uint32_t from, to;
            bool used = false;
        };
        std::vector<Edge> edges;
        for (const auto& [key, count] : net) {
            if (count == 0) continue;
            auto lo = static_cast<uint32_t>(key >> 32), hi = static_cast<uint32_t>(key & 0xFFFFFFFFu);
            if (!onPlane_[lo] || !onPlane_[hi]) continue;  // an open source mesh, not our cut
            // The surface runs lo->hi `count` times; the cap runs the other way.
            for (int i = 0; i < std::abs(count); ++i)
                edges.push_back(count > 0 ? Edge{hi, lo} : Edge{lo, hi});
        }
        if (edges.empty()) return;

        Vector3 u, v;
        PlaneBasis(n_, u, v);
        std::unordered_map<uint32_t, uint32_t> local;  // vertex -> index into points
        std::vector<uint32_t> vertexOf;
        std::vector<Vector2> points;
        std::unordered_map<uint32_t, std::vector<size_t>> outgoing;
        for (size_t e = 0; e < edges.size(); ++e) {
            for (uint32_t vert : {edges[e].from, edges[e].to})
                if (local.emplace(vert, static_cast<uint32_t>(points.size())).second) {
                    const Vector3& p = out_.positions[vert];
                    points.push_back({Vector3::Dot(p, u), Vector3::Dot(p, v)});
                    vertexOf.push_back(vert);
                }
            outgoing[edges[e].from].push_back(e);
        }
        auto dir = [&](const Edge& e) {
            Vector2 a = points[local[e.from]], b = points[local[e.to]];
            return b - a;
        };

        std::vector<std::vector<uint32_t>> loops;
        for (size_t start = 0; start < edges.size(); ++start) {
            if (edges[start].used) continue;
            std::vector<uint32_t> loop;
            size_t e = start;
            bool closed = false;
            for (size_t guard = 0; guard <= edges.size(); ++guard) {
                edges[e].used = true;
                loop.push_back(local[edges[e].from]);
                uint32_t at = edges[e].to;
                if (at == edges[start].from) {
                    closed = true;
                    break;
                }
                // Where two pieces of the cap touch at a corner, turn most to the left: that
                // keeps each loop round one piece.
                Vector2 in = dir(edges[e]);
                size_t bestEdge = SIZE_MAX;
                // Lower than any angle atan2 returns, so the first unused candidate is always
                // taken.
                float bestTurn = -10.0f;
                for (size_t cand : outgoing[at]) {
                    if (edges[cand].used) continue;
                    Vector2 o = dir(edges[cand]);
                    // The signed angle from the incoming to the outgoing edge: coming along (1,0),
                    // leaving along (0,1) gives about +1.57, and along (0,-1) about -1.57.
                    float turn = std::atan2(in.x * o.y - in.y * o.x, in.x * o.x + in.y * o.y);
                    if (turn > bestTurn) {
                        bestTurn = turn;
                        bestEdge = cand;
                    }
                }
                if (bestEdge == SIZE_MAX) break;
                e = bestEdge;
            }
            if (closed) loops.push_back(std::move(loop));
        }

        for (const auto& tri : TriangulateRegion(points, loops)) {
            SolidTriangle cap;
            cap.interior = true;
            for (size_t k = 0; k < 3; ++k) {
                cap.corners[k].vertex = vertexOf[tri[k]];
                // The plane coordinates serve as uvs, so one unit of length on the cut is one unit
                // of texture.
                cap.corners[k].uv = points[tri[k]];
            }
            out_.triangles.push_back(cap);
        }
    }

    // Numbers the used vertices in the order triangles first name them and drops the rest, such as
    // those on the removed side. UINT32_MAX marks a vertex without a new number yet.
    FractureSolid Compacted() {
        FractureSolid s;
        std::vector<uint32_t> remap(out_.positions.size(), UINT32_MAX);
        for (SolidTriangle& t : out_.triangles)
            for (SolidCorner& c : t.corners) {
                if (remap[c.vertex] == UINT32_MAX) {
                    remap[c.vertex] = static_cast<uint32_t>(s.positions.size());
                    s.positions.push_back(out_.positions[c.vertex]);
                }
                c.vertex = remap[c.vertex];
            }
        s.triangles = std::move(out_.triangles);
        return s;
    }

    const FractureSolid& in_;
    Vector3 n_;
    std::vector<double> dist_;
    std::vector<int> side_;
    std::vector<bool> onPlane_;
    std::unordered_map<uint64_t, uint32_t> cutVertex_;
    FractureSolid out_;
};

}  // namespace

FractureSolid ClipSolid(const FractureSolid& solid, const HalfSpace& keep, float epsilon) {
    float len = keep.normal.magnitude();
    // A normal of no length describes no plane, so the solid comes back whole.
    if (len < 1e-12f || solid.empty()) return solid;
    // Dividing both by the length leaves the plane where it was, (0,2,0) with 4 becoming (0,1,0)
    // with 2, and makes the distances true lengths that epsilon can be compared with.
    return Clipper(solid, keep.normal / len, keep.offset / len, epsilon).Run();
}

FractureSolid ClipSolid(const FractureSolid& solid, const std::vector<HalfSpace>& cell, float epsilon) {
    FractureSolid piece = solid;
    for (const HalfSpace& h : cell) {
        if (piece.empty()) break;
        piece = ClipSolid(piece, h, epsilon);
    }
    return piece;
}

}  // namespace ko
