/*
 * Builds a walkable Detour mesh from oriented boxes. The boxes become triangles, Recast turns
 * those into voxels, regions, contours and polygons, and Detour packs the result into the bytes of
 * a single tile. A second step makes a live mesh from such bytes, so they can be kept and loaded
 * without a rebuild. A failure gives an empty vector or a null pointer and puts the reason in
 * `error`; success leaves `error` as it was.
 */
#include "platform/nav/detail/navmesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace ko::nav_detail {
namespace {

// Recast's objects must go back through their own free functions. The function is part of the
// type, so each early return below releases them.
template <typename T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

// Every triangle brings three vertices of its own, three indices and one area. Boxes stay in the
// order added, which the height alignment in BuildNavMeshData relies on.
struct TriangleInput {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
};

// Adds a box as twelve triangles wound outwards; only faces turned up within the slope limit
// are walkable, and only on floors.
void AddBox(TriangleInput& in, const NavBox& box, bool floor, float minUpNormal) {
    Vector3 h = box.size * 0.5f;
    // The bits of i choose the signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101) is
    // +x, -y, +z.
    auto corner = [&](int i) {
        Vector3 local{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        return box.center + box.rotation * local;
    };
    Vector3 mid = box.center;
    // Each row walks round its face's edge, so fanning from the first corner gives two triangles
    // that cover it. The rows do not share a winding.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Vector3 q[4] = {corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3])};
        Vector3 faceMid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        for (int t = 0; t < 2; ++t) {
            Vector3 a = q[0], b = q[1 + t], c = q[2 + t];
            Vector3 n = Vector3::Cross(b - a, c - a);
            // A normal that points towards the box's centre means the winding is inward; swapping
            // two corners turns it round, so an underside never counts as facing up.
            if (Vector3::Dot(n, faceMid - mid) < 0) std::swap(b, c);
            n = Vector3::Cross(b - a, c - a).normalized();
            int base = static_cast<int>(in.vertices.size() / 3);
            for (Vector3 v : {a, b, c}) in.vertices.insert(in.vertices.end(), {v.x, v.y, v.z});
            in.triangles.insert(in.triangles.end(), {base, base + 1, base + 2});
            in.areas.push_back(floor && n.y >= minUpNormal ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
}

}  // namespace

std::vector<unsigned char> BuildNavMeshData(const std::vector<NavBox>& floors,
                                            const std::vector<NavBox>& obstacles, float agentRadius,
                                            float agentHeight, const NavMeshBuildSettings& settings,
                                            std::string& error) {
    // The alignment below reads the first floor's 36 vertices, so at least one floor must exist.
    if (floors.empty()) {
        error = "no floor boxes";
        return {};
    }
    // Written as negated comparisons so that NaN is refused too.
    if (!(agentRadius > 0.0f) || !(agentHeight > 0.0f)) {
        error = "agent radius and height must be positive";
        return {};
    }
    // Stopping at 89 degrees keeps the cosine above 0, so vertical sides stay unwalkable. A slope
    // of 60 asks for a normal with y of at least 0.5.
    float slope = std::clamp(settings.maxSlope, 0.0f, 89.0f);
    TriangleInput in;
    for (const NavBox& b : floors) AddBox(in, b, true, std::cos(slope * kDeg2Rad));
    for (const NavBox& b : obstacles) AddBox(in, b, false, 2.0f);

    rcConfig cfg{};
    cfg.cs = settings.cellSize > 0.0f ? settings.cellSize : agentRadius / 3.0f;
    cfg.ch = settings.cellHeight > 0.0f ? settings.cellHeight : 0.1f;
    cfg.walkableSlopeAngle = slope;
    // Height and radius round up and climb rounds down, so voxels never grant the agent more than
    // it can do. With ch 0.1 and cs 0.2, height 1.75 gives 18 layers, climb 0.25 gives 2 and
    // radius 0.5 gives 3 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(std::max(0.0f, settings.maxClimb) / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: at cs 0.25, 64 cells are 4 square units, and smaller isolated
    // patches disappear.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour accepts at most 6 vertices per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    auto vertexCount = static_cast<int>(in.vertices.size() / 3);
    auto triangleCount = static_cast<int>(in.triangles.size() / 3);
    rcCalcBounds(in.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += agentHeight;  // headroom above the highest top
    // Voxel tops round up to the next layer, so the first floor's top is put just under a
    // layer boundary: agents then stand on it rather than a layer above it.
    float top = -1e30f;
    // The first 36 vertices are the first floor's twelve triangles, because floors are added
    // before obstacles.
    for (size_t i = 0; i < 36; ++i) top = std::max(top, in.vertices[i * 3 + 1]);
    // The extra layer keeps the lower bound beneath all geometry. With bottom 0, top 1 and ch
    // 0.25, layers is 5 and the bound becomes -0.2475; with 4 layers it would be 0.0025 and cut
    // into the floor.
    float layers = std::ceil((top - cfg.bmin[1]) / cfg.ch) + 1.0f;
    cfg.bmin[1] = top - (layers - 0.01f) * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before the heightfield allocates its columns.
    if (static_cast<long>(cfg.width) * cfg.height > 64L * 1024 * 1024) {
        error = "the field is too large for this cell size";
        return {};
    }

    rcContext ctx(false);
    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Short-circuiting keeps a failed allocation from being dereferenced and stops at the first
    // step that fails.
    bool ok = solid && compact && contours && polys && detail &&
              rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
              rcRasterizeTriangles(&ctx, in.vertices.data(), vertexCount, in.triangles.data(),
                                   in.areas.data(), triangleCount, *solid, cfg.walkableClimb);
    if (ok) {
        // This must precede the ledge filter, whose result it would otherwise undo. It also lets
        // agents step onto obstacles whose tops are within the climb height of the floor.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        // Erosion comes before the regions, so the polygons already keep the agent's radius away
        // from walls and edges.
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) &&
             rcBuildDistanceField(&ctx, *compact) &&
             rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
             rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) &&
             rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                   *detail);
    }
    if (!ok) {
        error = "the voxel build failed";
        return {};
    }
    // Recast succeeds even with no polygons, so this case needs its own message.
    if (polys->npolys == 0) {
        error = "nothing walkable: the floors are too small, too steep or covered";
        return {};
    }
    // Detour's default query filter skips polygons whose flags are 0.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants world units here, not voxels. The climb is the rounded one: 0.25 at ch 0.1 is
    // passed as 0.2.
    params.walkableHeight = agentHeight;
    params.walkableRadius = agentRadius;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the mesh has too many vertices for one tile";
        return {};
    }
    // Detour's buffer must be released with dtFree, so callers get an ordinary vector copy.
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

NavMeshPtr MeshFromData(const std::vector<unsigned char>& data, std::string& error) {
    if (data.empty()) {
        error = "no mesh data";
        return nullptr;
    }
    auto size = static_cast<int>(data.size());
    // The mesh will free this buffer with dtFree, so it has to come from dtAlloc; the caller's
    // bytes stay untouched.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!copy) {
        error = "out of memory for the mesh";
        return nullptr;
    }
    std::copy(data.begin(), data.end(), copy);
    NavMeshPtr mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the copy over only when init succeeds; after a failure it is still
    // ours to free.
    if (!mesh || dtStatusFailed(mesh->init(copy, size, DT_TILE_FREE_DATA))) {
        dtFree(copy);
        error = "the mesh could not be set up";
        return nullptr;
    }
    return mesh;
}

NavMeshPtr BuildNavMesh(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                        float agentRadius, float agentHeight, const NavMeshBuildSettings& settings,
                        std::string& error) {
    std::vector<unsigned char> data =
        BuildNavMeshData(floors, obstacles, agentRadius, agentHeight, settings, error);
    // Stopping on empty data keeps the builder's error, which MeshFromData would overwrite with
    // "no mesh data".
    return data.empty() ? nullptr : MeshFromData(data, error);
}

}  // namespace ko::nav_detail
