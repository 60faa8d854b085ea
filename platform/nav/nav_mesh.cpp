/*
 * Forwards the static navigation calls to the engine's NavWorld system and converts transforms to
 * world boxes. Build fetches the system with GetSystem, while the other calls use FindSystem and
 * treat a missing system as having no mesh.
 */
#include "platform/nav/nav_mesh.h"

#include <cmath>

#include "platform/nav/nav_world.h"

namespace ko {

NavBox NavBox::FromTransform(const Transform& t, Vector3 localCenter, Vector3 localSize) {
    Vector3 scale = t.lossyScale();
    Vector3 size = Vector3::Scale(localSize, scale);
    // A mirrored transform gives negative sizes, so the signs are dropped: a unit cube scaled by
    // (-2, 1, 3) becomes a box of size (2, 1, 3).
    return {t.TransformPoint(localCenter),
            {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)},
            t.rotation()};
}

bool NavMesh::Build(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                    float agentRadius, float agentHeight, const NavMeshBuildSettings& settings) {
    return Engine::Current().GetSystem<NavWorld>().Build(floors, obstacles, agentRadius, agentHeight,
                                                         settings);
}

void NavMesh::Clear() {
    if (NavWorld* world = Engine::Current().FindSystem<NavWorld>()) world->Clear();
}

bool NavMesh::IsBuilt() {
    const NavWorld* world = Engine::Current().FindSystem<NavWorld>();
    return world && world->IsBuilt();
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) {
    const NavWorld* world = Engine::Current().FindSystem<NavWorld>();
    return world && world->SamplePosition(point, maxDistance, onMesh);
}

}  // namespace ko
