#pragma once
// Internal to platform/nav: voxelises floor and obstacle boxes with Recast and packs the
// result into a single-tile Detour navigation mesh.
#include <DetourNavMesh.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh.h"

namespace ko::nav_detail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

constexpr unsigned short kWalkableFlag = 1;

// The packed tile of the mesh (what a Detour mesh is made from); empty with `error` set when
// nothing walkable comes out.
std::vector<unsigned char> BuildNavMeshData(const std::vector<NavBox>& floors,
                                            const std::vector<NavBox>& obstacles, float agentRadius,
                                            float agentHeight, const NavMeshBuildSettings& settings,
                                            std::string& error);

// A mesh made from a copy of packed tile data; null with `error` set when it does not load.
NavMeshPtr MeshFromData(const std::vector<unsigned char>& data, std::string& error);

// Null with `error` set when nothing walkable comes out.
NavMeshPtr BuildNavMesh(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                        float agentRadius, float agentHeight, const NavMeshBuildSettings& settings,
                        std::string& error);

}  // namespace ko::nav_detail
