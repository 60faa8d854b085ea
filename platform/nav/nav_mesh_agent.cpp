/*
 * Records what an agent is asked to do; apart from Warp's immediate transform change, nothing
 * moves here. The flags wait until NavWorld's next update, which passes them to the crowd and
 * reports the results back.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"

namespace ko {

namespace {
constexpr float kDestinationReach = 4.0f;  // how far off the mesh a destination may lie
}

void NavMeshAgent::OnEnable() {
    Engine::Current().GetSystem<NavWorld>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavWorld* world = Engine::Current().FindSystem<NavWorld>()) world->RemoveAgent(*this);
    // The wish for a destination is kept, so an agent enabled again heads for it once it is
    // placed.
    hasPath_ = false;
    pathPending_ = false;
    onNavMesh_ = false;
    velocity_ = {};
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    Vector3 onMesh;
    // A refused target leaves the earlier destination and path untouched.
    if (!NavMesh::SamplePosition(target, kDestinationReach, onMesh)) return false;
    destination_ = target;
    wantsDestination_ = true;
    destinationDirty_ = true;
    pathPending_ = true;
    return true;
}

// Only the component's side is cleared here; the next update sees the missing wish and withdraws
// the crowd's target.
void NavMeshAgent::ResetPath() {
    wantsDestination_ = false;
    destinationDirty_ = false;
    hasPath_ = false;
    pathPending_ = false;
    remainingDistance_ = 0.0f;
}

bool NavMeshAgent::Warp(Vector3 position) {
    Vector3 onMesh;
    if (!NavMesh::SamplePosition(position, kDestinationReach, onMesh)) return false;
    warpRequested_ = true;
    warpTarget_ = position;
    transform().SetPosition(onMesh);
    return true;
}

}  // namespace ko
