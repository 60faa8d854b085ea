#pragma once
// A sandbox runner: walks its navigation agent to random points of an area, picking the next
// one when it arrives (or when it has been stuck a while), and tells its animator how fast it
// goes so the run cycle keeps pace.
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_mesh_agent.h"

namespace sandbox {

class SandboxWanderer : public ko::Component {
public:
    ko::Bounds area;  // destinations are drawn in here (its y is ignored)
    float arriveDistance = 0.5f;
    float stuckSeconds = 3.0f;           // below a crawl this long: try somewhere else
    ko::SeededRandom* random = nullptr;  // not owned; nullptr: the global source

    int destinationsPicked() const { return picked_; }

    void Start() override;
    void Update() override;

private:
    void PickDestination();
    float Range(float lo, float hi);

    ko::Ref<ko::NavMeshAgent> agent_;
    ko::Ref<ko::Animator> animator_;
    int picked_ = 0;
    float sincePick_ = 0;
    float slowFor_ = 0;
};

}  // namespace sandbox
