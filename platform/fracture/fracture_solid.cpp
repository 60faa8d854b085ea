/*
 * Turns a render mesh into a triangle surface with welded corners, answers geometric questions
 * about it and builds flat-shaded meshes from it. Building checks, scales and welds the corners
 * through a spatial hash grid, so triangles that meet share position indices even where the mesh
 * repeats a vertex. Later queries start from the triangle list, because the position list may hold
 * entries no triangle uses. Winding matters throughout: the sign of the volume and the direction
 * of the normals follow from it, while the inside test needs only a closed surface.
 */
#include "platform/fracture/fracture_solid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ko {

namespace {

struct CellKey {
    long long x, y, z;
    friend bool operator==(const CellKey&, const CellKey&) = default;
};

// Per-axis parts XORed together, so the 27 neighbours of a cell hash from 9 products.
uint64_t AxisHash(long long v, uint64_t odd) {
    return static_cast<uint64_t>(v) * odd;
}
constexpr uint64_t kHashX = 0x9E3779B97F4A7C15ull, kHashY = 0xC2B2AE3D27D4EB4Full,
                   kHashZ = 0x165667B19E3779F9ull;
// The table index is taken from the low bits, and the low bits of a product depend only on the low
// bits of the coordinate; the shift brings high bits down into them.
size_t Fold(uint64_t h) {
    return static_cast<size_t>(h ^ (h >> 31));
}
size_t CellHash(const CellKey& k) {
    return Fold(AxisHash(k.x, kHashX) ^ AxisHash(k.y, kHashY) ^ AxisHash(k.z, kHashZ));
}

// Joins positions closer than the tolerance; looks in the neighbouring grid cells too, so two
// nearly equal points on either side of a cell border still meet. A cell's points are tried in
// the order they came, so the first close one always wins. The cells live in one open-addressed
// table and chain their points through `next_`: 27 probes a point must stay cheap.
class Welder {
public:
    // The capacity stays a power of two so that `& mask` can replace a modulo. 100 expected points
    // give 256 slots, enough for 100 separate cells without growing.
    Welder(float tolerance, size_t expectedPoints) : tol_(std::max(tolerance, 1e-9f)) {
        size_t capacity = 16;
        while (capacity < expectedPoints * 2) capacity *= 2;
        cells_.resize(capacity);
        next_.reserve(expectedPoints);
    }

    // Returns the index of a position within the tolerance, or appends `p`. One welder must serve
    // one list that starts empty and grows only here, because `next_` runs parallel to
    // `positions`.
    uint32_t Add(Vector3 p, std::vector<Vector3>& positions) {
        CellKey k = KeyOf(p);
        uint64_t hx[3], hy[3], hz[3];
        for (long long d = -1; d <= 1; ++d) {
            hx[d + 1] = AxisHash(k.x + d, kHashX);
            hy[d + 1] = AxisHash(k.y + d, kHashY);
            hz[d + 1] = AxisHash(k.z + d, kHashZ);
        }
        // Cells are one tolerance wide, so a point within the tolerance differs by at most one
        // cell on each axis and these 27 cells are enough.
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz) {
                    const Cell* cell =
                        Find({k.x + dx, k.y + dy, k.z + dz}, Fold(hx[dx + 1] ^ hy[dy + 1] ^ hz[dz + 1]));
                    if (!cell) continue;
                    for (uint32_t i = cell->head; i != kEnd; i = next_[i])
                        if ((positions[i] - p).sqrMagnitude() <= tol_ * tol_) return i;
                }
        auto index = static_cast<uint32_t>(positions.size());
        positions.push_back(p);
        next_.push_back(kEnd);
        // The new point goes to the tail of its cell's chain, which keeps the chain in order of
        // arrival.
        Cell& cell = Insert(k);
        if (cell.head == kEnd)
            cell.head = index;
        else
            next_[cell.tail] = index;
        cell.tail = index;
        return index;
    }

private:
    static constexpr uint32_t kEnd = UINT32_MAX;
    struct Cell {
        CellKey key{};
        uint32_t head = kEnd, tail = kEnd;
        bool used = false;
    };

    // Floor, not truncation: truncating would put -0.5 and 0.5 both in cell 0 and make that cell
    // twice as wide as the others.
    CellKey KeyOf(Vector3 p) const {
        return {static_cast<long long>(std::floor(p.x / tol_)),
                static_cast<long long>(std::floor(p.y / tol_)),
                static_cast<long long>(std::floor(p.z / tol_))};
    }
    // `hash` must equal CellHash(k), or the probe starts at the wrong slot. The loop ends because
    // the table is never more than half full, so an unused slot always turns up.
    const Cell* Find(const CellKey& k, size_t hash) const {
        size_t mask = cells_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Cell& c = cells_[i];
            if (!c.used) return nullptr;
            if (c.key == k) return &c;
        }
    }
    Cell& Insert(const CellKey& k) {
        // Growing comes before the probe, since it moves the cells and would invalidate a
        // reference already found. With 16 slots, the check passes at 7 used cells (16 > 16 is
        // false) and grows at 8 (18 > 16).
        if ((used_ + 1) * 2 > cells_.size()) Grow();
        size_t mask = cells_.size() - 1;
        for (size_t i = CellHash(k) & mask;; i = (i + 1) & mask) {
            Cell& c = cells_[i];
            if (c.used && c.key == k) return c;
            if (!c.used) {
                c.used = true;
                c.key = k;
                ++used_;
                return c;
            }
        }
    }
    void Grow() {
        std::vector<Cell> old(cells_.size() * 2);
        old.swap(cells_);
        size_t mask = cells_.size() - 1;
        // Keys in the old table are unique, so each cell needs only the next free slot. Chains
        // move untouched, as they hold point indices rather than slots.
        for (const Cell& c : old) {
            if (!c.used) continue;
            size_t i = CellHash(c.key) & mask;
            while (cells_[i].used) i = (i + 1) & mask;
            cells_[i] = c;
        }
    }

    float tol_;
    std::vector<Cell> cells_;
    std::vector<uint32_t> next_;
    size_t used_ = 0;
};

struct DVec {
    double x, y, z;
};
DVec D(Vector3 v) {
    return {v.x, v.y, v.z};
}
DVec Sub(DVec a, DVec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
DVec Cross(DVec a, DVec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(DVec a, DVec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

FractureSolid FractureSolid::FromMesh(const Mesh& mesh, Vector3 scale, float weldTolerance) {
    FractureSolid s;
    Welder welder(weldTolerance, mesh.positions.size());
    s.positions.reserve(mesh.positions.size());
    s.triangles.reserve(mesh.indices.size() / 3);
    // An odd number of negative axes mirrors the shape: (-1, 1, 1) gives -1 and swaps two corners,
    // while (-1, -1, 1) gives 1, a half turn that keeps the winding.
    bool mirrored = scale.x * scale.y * scale.z < 0;
    size_t n = mesh.positions.size();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        SolidTriangle tri;
        bool ok = true;
        for (size_t k = 0; k < 3; ++k) {
            uint32_t i = mesh.indices[t + k];
            // A corner past the vertex list or off at infinity cannot be cut.
            const Vector3& p = i < n ? mesh.positions[i] : Vector3::zero();
            if (i >= n || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                ok = false;
                break;
            }
            SolidCorner& c = tri.corners[k];
            c.vertex = welder.Add(Vector3::Scale(mesh.positions[i], scale), s.positions);
            if (i < mesh.uvs.size()) c.uv = mesh.uvs[i];
            if (i < mesh.colors.size()) c.color = mesh.colors[i];
        }
        // Corners welded before the bad one was met stay in `positions` without a triangle.
        if (!ok) continue;
        if (mirrored) std::swap(tri.corners[1], tri.corners[2]);
        // A triangle whose corners welded together has no surface left.
        if (tri.corners[0].vertex == tri.corners[1].vertex ||
            tri.corners[1].vertex == tri.corners[2].vertex || tri.corners[0].vertex == tri.corners[2].vertex)
            continue;
        s.triangles.push_back(tri);
    }
    return s;
}

Bounds FractureSolid::bounds() const {
    if (triangles.empty()) return {};
    // Starts from a real corner, so the box doesn't stretch to the origin.
    Bounds b{positions[triangles[0].corners[0].vertex], {}};
    for (const SolidTriangle& t : triangles)
        for (const SolidCorner& c : t.corners) b.Encapsulate(positions[c.vertex]);
    return b;
}

FractureSolid::MassProperties FractureSolid::Mass() const {
    Vector3 center = bounds().center;
    DVec o = D(center);
    double v = 0, x = 0, y = 0, z = 0;
    for (const SolidTriangle& t : triangles) {
        DVec a = Sub(D(positions[t.corners[0].vertex]), o), b = Sub(D(positions[t.corners[1].vertex]), o),
             c = Sub(D(positions[t.corners[2].vertex]), o);
        // Six times the signed volume of the tetrahedron from the box centre to this triangle;
        // parts outside the solid cancel out. A unit cube has 12 triangles of 0.5 each, and 6 / 6
        // gives volume 1. Measuring from the centre keeps the terms small for a solid far from the
        // origin.
        double w = Dot(a, Cross(b, c));
        v += w;
        x += w * (a.x + b.x + c.x);
        y += w * (a.y + b.y + c.y);
        z += w * (a.z + b.z + c.z);
    }
    MassProperties out{static_cast<float>(v / 6.0), center};
    // Without volume the division below has no meaning, so the box centre stands in for the
    // centroid.
    if (std::fabs(v) < 1e-18) return out;
    // A tetrahedron's centroid is a quarter of its corner sum, with the fourth corner at zero
    // here, hence the 4.
    double k = 1.0 / (4.0 * v);
    out.centroid = {static_cast<float>(o.x + x * k), static_cast<float>(o.y + y * k),
                    static_cast<float>(o.z + z * k)};
    return out;
}

float FractureSolid::Volume() const {
    return Mass().volume;
}

Vector3 FractureSolid::Centroid() const {
    return Mass().centroid;
}

// Counts the triangles a ray from `p` passes through, whichever way they face: from inside a cube
// it leaves once, from outside it crosses none or two. Each call tests the whole triangle list.
bool FractureSolid::Contains(Vector3 p) const {
    // A direction no mesh built from axis-aligned or evenly turned parts lines up with.
    const DVec dir{0.5773502691896, 0.6212407, 0.5299193};
    DVec o = D(p);
    int crossings = 0;
    for (const SolidTriangle& t : triangles) {
        DVec a = D(positions[t.corners[0].vertex]);
        DVec e1 = Sub(D(positions[t.corners[1].vertex]), a), e2 = Sub(D(positions[t.corners[2].vertex]), a);
        DVec h = Cross(dir, e2);
        double det = Dot(e1, h);
        if (std::fabs(det) < 1e-18) continue;
        double inv = 1.0 / det;
        DVec s = Sub(o, a);
        double u = Dot(s, h) * inv;
        if (u < 0 || u > 1) continue;
        DVec q = Cross(s, e1);
        double v = Dot(dir, q) * inv;
        if (v < 0 || u + v > 1) continue;
        // Only hits ahead of `p` count; `dir` needn't have unit length because just the sign is
        // used.
        if (Dot(e2, q) * inv > 0) ++crossings;
    }
    return crossings % 2 == 1;
}

MeshPtr FractureSolid::ToMesh(std::string name, Vector3 origin, Color interiorColor, bool withUvs,
                              bool withColors) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    Vector3 size = bounds().size();
    // Collinear cut points leave slivers a rounding error high: nothing to draw.
    double sliver = 1e-7 * std::max({size.x, size.y, size.z});
    size_t corners = 3 * triangles.size();
    mesh->positions.reserve(corners);
    mesh->normals.reserve(corners);
    if (withUvs) mesh->uvs.reserve(corners);
    if (withColors) mesh->colors.reserve(corners);
    mesh->indices.reserve(corners);
    for (const SolidTriangle& t : triangles) {
        Vector3 p[3];
        for (size_t k = 0; k < 3; ++k) p[k] = positions[t.corners[k].vertex] - origin;
        DVec n = Cross(Sub(D(p[1]), D(p[0])), Sub(D(p[2]), D(p[0])));
        double len = std::sqrt(Dot(n, n));
        // The square root is monotonic, so the root of the longest square is the longest root.
        double longestSquare = 0;
        for (size_t k = 0; k < 3; ++k) {
            DVec e = Sub(D(p[(k + 1) % 3]), D(p[k]));
            longestSquare = std::max(longestSquare, Dot(e, e));
        }
        double longest = std::sqrt(longestSquare);
        if (len < 1e-14 || len <= sliver * longest) continue;  // twice the area over the base: the height
        Vector3 normal(static_cast<float>(n.x / len), static_cast<float>(n.y / len),
                       static_cast<float>(n.z / len));
        // Corners are not shared between triangles, since each needs its own face normal.
        auto base = static_cast<uint32_t>(mesh->positions.size());
        for (size_t k = 0; k < 3; ++k) {
            mesh->positions.push_back(p[k]);
            mesh->normals.push_back(normal);
            if (withUvs) mesh->uvs.push_back(t.corners[k].uv);
            if (withColors) mesh->colors.push_back(t.interior ? interiorColor : t.corners[k].color);
        }
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Each welded position comes out once however many triangles share it, including corners of
// slivers that ToMesh drops.
std::vector<Vector3> FractureSolid::UsedPositions(Vector3 origin) const {
    std::vector<bool> used(positions.size(), false);
    for (const SolidTriangle& t : triangles)
        for (const SolidCorner& c : t.corners) used[c.vertex] = true;
    std::vector<Vector3> out;
    for (size_t i = 0; i < positions.size(); ++i)
        if (used[i]) out.push_back(positions[i] - origin);
    return out;
}

}  // namespace ko
