#include "platform/fracture/solid_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/fracture/region_triangulation.h"

namespace ko {

namespace {

constexpr uint32_t kNone = UINT32_MAX;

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

enum class CutResult { Unchanged, Empty, Cut };

}  // namespace

// The buffers of one cut. Each is cleared, never freed, between cuts; vertex-indexed ones are
// sized to the solid being cut.
struct SolidClipper::Work {
    // Of the solid being cut.
    std::vector<double> dist;
    std::vector<int8_t> side;
    // Of the cut solid before compaction: the input's positions, then the cut points.
    std::vector<Vector3> positions;
    std::vector<uint8_t> onPlane;
    std::vector<SolidTriangle> triangles;
    // Cut points by edge: a list per lower vertex of (higher vertex, cut vertex).
    struct CutNode {
        uint32_t hi, vertex, next;
    };
    std::vector<uint32_t> cutHead;
    std::vector<CutNode> cutNodes;
    // The cap.
    struct OpenEdge {
        uint64_t key;
        int dir;
    };
    struct Edge {
        uint32_t from, to;    // vertices
        uint32_t lfrom, lto;  // indices into points
        bool used = false;
    };
    std::vector<OpenEdge> open;
    std::vector<Edge> edges;
    std::vector<uint32_t> localOf;  // vertex -> index into points, kNone when not on the cap
    std::vector<uint32_t> vertexOf;
    std::vector<Vector2> points;
    std::vector<uint32_t> outStart, outEdges;  // each point's outgoing edges, in edge order
    std::vector<std::vector<uint32_t>> loops;
    std::vector<uint32_t> remap;
    // Two solids that the cuts of one cell take turns to write.
    FractureSolid pieces[2];

    CutResult Cut(const FractureSolid& in, Vector3 n, float offset, float eps, FractureSolid& out);

private:
    void ClipTriangle(const FractureSolid& in, Vector3 n, const SolidTriangle& t);
    SolidCorner CutCorner(const FractureSolid& in, const SolidCorner& a, const SolidCorner& b);
    void Cap(Vector3 n);
    void CompactInto(FractureSolid& out);
};

CutResult SolidClipper::Work::Cut(const FractureSolid& in, Vector3 n, float offset, float eps,
                                  FractureSolid& out) {
    size_t count = in.positions.size();
    dist.resize(count);
    side.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Vector3& p = in.positions[i];
        double d = static_cast<double>(n.x) * p.x + static_cast<double>(n.y) * p.y +
                   static_cast<double>(n.z) * p.z - offset;
        dist[i] = d;
        side[i] = static_cast<int8_t>(d > eps ? 1 : (d < -eps ? -1 : 0));
    }
    bool anyIn = false, anyOut = false;
    for (const SolidTriangle& t : in.triangles) {
        for (const SolidCorner& c : t.corners) {
            anyIn = anyIn || side[c.vertex] < 0;
            anyOut = anyOut || side[c.vertex] > 0;
        }
        if (anyIn && anyOut) break;
    }
    if (!anyOut) return CutResult::Unchanged;
    if (!anyIn) return CutResult::Empty;

    positions.assign(in.positions.begin(), in.positions.end());
    onPlane.resize(count);
    for (size_t i = 0; i < count; ++i) onPlane[i] = side[i] == 0;
    cutHead.assign(count, kNone);
    cutNodes.clear();
    triangles.clear();
    for (const SolidTriangle& t : in.triangles) ClipTriangle(in, n, t);
    Cap(n);
    CompactInto(out);
    return CutResult::Cut;
}

void SolidClipper::Work::ClipTriangle(const FractureSolid& in, Vector3 n, const SolidTriangle& t) {
    int s0 = side[t.corners[0].vertex], s1 = side[t.corners[1].vertex], s2 = side[t.corners[2].vertex];
    if (s0 <= 0 && s1 <= 0 && s2 <= 0) {
        if (s0 == 0 && s1 == 0 && s2 == 0) {
            // Lying in the cut: it bounds the kept part only when it faces out of the cut.
            const Vector3& a = in.positions[t.corners[0].vertex];
            Vector3 normal =
                Vector3::Cross(in.positions[t.corners[1].vertex] - a, in.positions[t.corners[2].vertex] - a);
            if (Vector3::Dot(normal, n) <= 0) return;
        }
        triangles.push_back(t);
        return;
    }
    if (s0 >= 0 && s1 >= 0 && s2 >= 0) return;
    SolidCorner poly[4];
    int count = 0;
    for (size_t k = 0; k < 3; ++k) {
        const SolidCorner& a = t.corners[k];
        const SolidCorner& b = t.corners[(k + 1) % 3];
        int sa = side[a.vertex], sb = side[b.vertex];
        if (sa <= 0) poly[count++] = a;
        if (sa * sb < 0) poly[count++] = CutCorner(in, a, b);
    }
    for (int k = 1; k + 1 < count; ++k) {
        SolidTriangle piece;
        piece.corners = {poly[0], poly[k], poly[k + 1]};
        piece.interior = t.interior;
        triangles.push_back(piece);
    }
}

// The corner where edge a-b meets the plane; both triangles on the edge get the same vertex.
SolidCorner SolidClipper::Work::CutCorner(const FractureSolid& in, const SolidCorner& a,
                                          const SolidCorner& b) {
    double da = dist[a.vertex], db = dist[b.vertex];
    double t = da / (da - db);
    uint32_t lo = std::min(a.vertex, b.vertex), hi = std::max(a.vertex, b.vertex);
    uint32_t vertex = kNone;
    for (uint32_t i = cutHead[lo]; i != kNone; i = cutNodes[i].next)
        if (cutNodes[i].hi == hi) {
            vertex = cutNodes[i].vertex;
            break;
        }
    if (vertex == kNone) {
        // From the lower index, so the point does not depend on which triangle asks first.
        double tl = dist[lo] / (dist[lo] - dist[hi]);
        Vector3 pl = in.positions[lo], ph = in.positions[hi];
        Vector3 p(static_cast<float>(pl.x + (ph.x - pl.x) * tl),
                  static_cast<float>(pl.y + (ph.y - pl.y) * tl),
                  static_cast<float>(pl.z + (ph.z - pl.z) * tl));
        vertex = static_cast<uint32_t>(positions.size());
        positions.push_back(p);
        onPlane.push_back(1);
        cutNodes.push_back({hi, vertex, cutHead[lo]});
        cutHead[lo] = static_cast<uint32_t>(cutNodes.size() - 1);
    }
    auto ft = static_cast<float>(t);
    SolidCorner c;
    c.vertex = vertex;
    c.uv = a.uv + (b.uv - a.uv) * ft;
    c.color = Color::Lerp(a.color, b.color, ft);
    return c;
}

// Closes the cut: the kept surface's open edges (all in the plane) chained into loops and
// triangulated, wound the other way round.
void SolidClipper::Work::Cap(Vector3 n) {
    // Only edges with both ends in the plane can be open ones of the cut; in key order, so the
    // loops start where they always have.
    open.clear();
    for (const SolidTriangle& t : triangles)
        for (size_t k = 0; k < 3; ++k) {
            uint32_t a = t.corners[k].vertex, b = t.corners[(k + 1) % 3].vertex;
            if (onPlane[a] && onPlane[b]) open.push_back({EdgeKey(a, b), a < b ? 1 : -1});
        }
    std::sort(open.begin(), open.end(), [](const OpenEdge& x, const OpenEdge& y) { return x.key < y.key; });
    edges.clear();
    for (size_t i = 0; i < open.size();) {
        uint64_t key = open[i].key;
        int net = 0;  // + for a lower-to-higher edge, - for the reverse
        for (; i < open.size() && open[i].key == key; ++i) net += open[i].dir;
        if (net == 0) continue;
        auto lo = static_cast<uint32_t>(key >> 32), hi = static_cast<uint32_t>(key & 0xFFFFFFFFu);
        // The surface runs lo->hi `net` times; the cap runs the other way.
        for (int k = 0; k < std::abs(net); ++k)
            edges.push_back(net > 0 ? Edge{hi, lo, 0, 0} : Edge{lo, hi, 0, 0});
    }
    if (edges.empty()) return;

    Vector3 u, v;
    PlaneBasis(n, u, v);
    localOf.assign(positions.size(), kNone);
    vertexOf.clear();
    points.clear();
    auto local = [&](uint32_t vert) {
        if (localOf[vert] == kNone) {
            localOf[vert] = static_cast<uint32_t>(points.size());
            const Vector3& p = positions[vert];
            points.push_back({Vector3::Dot(p, u), Vector3::Dot(p, v)});
            vertexOf.push_back(vert);
        }
        return localOf[vert];
    };
    for (Edge& e : edges) {
        e.lfrom = local(e.from);
        e.lto = local(e.to);
    }
    outStart.assign(points.size() + 1, 0);
    for (const Edge& e : edges) ++outStart[e.lfrom + 1];
    for (size_t i = 1; i < outStart.size(); ++i) outStart[i] += outStart[i - 1];
    outEdges.resize(edges.size());
    {
        std::vector<uint32_t>& fill = remap;  // free until compaction
        fill.assign(outStart.begin(), outStart.end() - 1);
        for (size_t e = 0; e < edges.size(); ++e) outEdges[fill[edges[e].lfrom]++] = static_cast<uint32_t>(e);
    }
    auto dir = [&](const Edge& e) { return points[e.lto] - points[e.lfrom]; };

    size_t loopCount = 0;  // loops beyond it are old ones whose storage is kept
    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        if (loops.size() == loopCount) loops.emplace_back();
        std::vector<uint32_t>& loop = loops[loopCount];
        loop.clear();
        size_t e = start;
        bool closed = false;
        for (size_t guard = 0; guard <= edges.size(); ++guard) {
            edges[e].used = true;
            loop.push_back(edges[e].lfrom);
            uint32_t at = edges[e].lto;
            if (at == edges[start].lfrom) {
                closed = true;
                break;
            }
            // Where two pieces of the cap touch at a corner, turn most to the left: that
            // keeps each loop round one piece.
            Vector2 in = dir(edges[e]);
            size_t bestEdge = SIZE_MAX;
            float bestTurn = -10.0f;
            for (uint32_t k = outStart[at]; k < outStart[at + 1]; ++k) {
                size_t cand = outEdges[k];
                if (edges[cand].used) continue;
                Vector2 o = dir(edges[cand]);
                float turn = std::atan2(in.x * o.y - in.y * o.x, in.x * o.x + in.y * o.y);
                if (turn > bestTurn) {
                    bestTurn = turn;
                    bestEdge = cand;
                }
            }
            if (bestEdge == SIZE_MAX) break;
            e = bestEdge;
        }
        if (closed) ++loopCount;
    }
    loops.resize(loopCount);

    for (const auto& tri : TriangulateRegion(points, loops)) {
        SolidTriangle cap;
        cap.interior = true;
        for (size_t k = 0; k < 3; ++k) {
            cap.corners[k].vertex = vertexOf[tri[k]];
            cap.corners[k].uv = points[tri[k]];
        }
        triangles.push_back(cap);
    }
}

// Keeps only the positions in use, numbered in the order the triangles first use them.
void SolidClipper::Work::CompactInto(FractureSolid& out) {
    remap.assign(positions.size(), kNone);
    out.positions.clear();
    for (SolidTriangle& t : triangles)
        for (SolidCorner& c : t.corners) {
            if (remap[c.vertex] == kNone) {
                remap[c.vertex] = static_cast<uint32_t>(out.positions.size());
                out.positions.push_back(positions[c.vertex]);
            }
            c.vertex = remap[c.vertex];
        }
    std::swap(out.triangles, triangles);
}

SolidClipper::SolidClipper() : work_(std::make_unique<Work>()) {}
SolidClipper::~SolidClipper() = default;

FractureSolid SolidClipper::Clip(const FractureSolid& solid, const std::vector<HalfSpace>& cell,
                                 float epsilon) {
    const FractureSolid* piece = &solid;
    int next = 0;
    for (const HalfSpace& h : cell) {
        if (piece->empty()) break;
        float len = h.normal.magnitude();
        if (len < 1e-12f) continue;
        FractureSolid& out = work_->pieces[next];
        switch (work_->Cut(*piece, h.normal / len, h.offset / len, epsilon, out)) {
            case CutResult::Unchanged:
                break;
            case CutResult::Empty:
                return {};
            case CutResult::Cut:
                piece = &out;
                next = 1 - next;
                break;
        }
    }
    return *piece;
}

FractureSolid ClipSolid(const FractureSolid& solid, const HalfSpace& keep, float epsilon) {
    return SolidClipper().Clip(solid, {keep}, epsilon);
}

FractureSolid ClipSolid(const FractureSolid& solid, const std::vector<HalfSpace>& cell, float epsilon) {
    return SolidClipper().Clip(solid, cell, epsilon);
}

}  // namespace ko
