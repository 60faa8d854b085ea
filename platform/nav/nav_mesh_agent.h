#pragma once
// A character that walks the navigation mesh. Agents move on the frame, after every Update
// and before LateUpdate (so a destination or stop set in Update applies in the same frame):
// the crowd steers them along their paths, keeps them apart, writes their positions to
// their transforms and turns them towards their velocity at `angularSpeed`.
//
// A stopped agent slows down at `acceleration` and then stays exactly where it came to rest:
// others walk around it and never push it. Setting the transform by code warps the agent.
#include <cstdint>

#include "platform/engine/engine.h"

namespace ko {

struct NavAgentRecord;

// How hard an agent looks ahead to dodge others; None keeps only separation.
enum class ObstacleAvoidanceType : uint8_t { None = 0, Low = 1, Medium = 2, High = 3 };

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // units per second squared
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;
    bool updatePosition = true;
    bool updateRotation = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::Low;

    // False when the point is not near the mesh (or there is no mesh).
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void ResetPath();
    // Puts the agent at the point on the mesh nearest to `position`.
    bool Warp(Vector3 position);

    // As of the last navigation update.
    float remainingDistance() const { return remainingDistance_; }
    Vector3 velocity() const { return velocity_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pathPending_; }
    bool isOnNavMesh() const { return onNavMesh_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct NavAccess;
    // Requests for the navigation world, and what it reports back.
    Vector3 destination_;
    bool wantsDestination_ = false;  // a destination is set (until reached or reset)
    bool destinationDirty_ = false;  // not yet handed to the crowd
    bool warpRequested_ = false;
    Vector3 warpTarget_;
    float remainingDistance_ = 0.0f;
    Vector3 velocity_;
    bool hasPath_ = false;
    bool pathPending_ = false;
    bool onNavMesh_ = false;
    NavAgentRecord* record_ = nullptr;  // the navigation world's record
};

}  // namespace ko
