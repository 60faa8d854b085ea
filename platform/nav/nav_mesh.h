#pragma once
// The navigation mesh of the running scene. A scene builds it from its floor and obstacle
// boxes; agents (NavMeshAgent) walk on it. Building again replaces it (agents on the old one
// are placed on the new one at their current positions); a scene that builds none leaves
// the previous scene's mesh cleared.
#include <vector>

#include "platform/engine/engine.h"

namespace ko {

// An oriented box in world space.
struct NavBox {
    NavBox() = default;
    NavBox(Vector3 center_, Vector3 size_, Quaternion rotation_ = {})
        : center(center_), size(size_), rotation(rotation_) {}
    Vector3 center;
    Vector3 size{1, 1, 1};
    Quaternion rotation;

    // The box a unit cube becomes under this transform (optionally a sub-box of it, in local
    // units), like a floor or crate primitive.
    static NavBox FromTransform(const Transform& t, Vector3 localCenter = {}, Vector3 localSize = {1, 1, 1});
};

struct NavMeshBuildSettings {
    float cellSize = 0.0f;    // horizontal voxel size; 0: a third of the agent radius
    float cellHeight = 0.1f;  // vertical voxel size
    float maxClimb = 0.4f;    // step height an agent walks up
    float maxSlope = 45.0f;   // degrees
};

class NavMesh {
public:
    // The tops of `floors` (where flat enough) become walkable, kept `agentRadius` away from
    // edges and `obstacles`. False, with a log line, when nothing walkable comes out.
    static bool Build(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                      float agentRadius = 0.5f, float agentHeight = 2.0f,
                      const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool IsBuilt();
    // The nearest point on the mesh within `maxDistance` of `point`.
    static bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh);
};

}  // namespace ko
