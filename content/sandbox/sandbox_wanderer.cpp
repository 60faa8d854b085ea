/*
 * Each frame reads the agent's speed and path, decides whether the current trip is over, and
 * passes the speed on to the animator. Start finds both components and picks the first
 * destination. PickDestination resets the two timers that Update counts up, so a new trip starts
 * with a clean count.
 */
#include "content/sandbox/sandbox_wanderer.h"

#include "platform/nav/nav_mesh.h"

namespace sandbox {

using namespace ko;

void SandboxWanderer::Start() {
    agent_ = GetComponent<NavMeshAgent>();
    animator_ = gameObject().GetComponentInChildren<Animator>();
    PickDestination();
}

void SandboxWanderer::Update() {
    if (!agent_) return;
    float dt = Time::deltaTime();
    sincePick_ += dt;
    float speed = agent_->velocity().magnitude();
    slowFor_ = speed < 0.2f ? slowFor_ + dt : 0.0f;
    // A fresh destination needs a frame or two before its path shows.
    bool settled = sincePick_ > 0.5f && !agent_->pathPending();
    bool arrived = settled && (!agent_->hasPath() || agent_->remainingDistance() <= arriveDistance);
    if (arrived || slowFor_ > stuckSeconds) PickDestination();
    if (animator_) {
        constexpr AnimatorParam kSpeed("Speed"), kStrideRate("StrideRate");
        animator_->SetFloat(kSpeed, speed);
        // Speed 2.4 gives 0.75; a standing runner is held at 0.6.
        animator_->SetFloat(kStrideRate, mathf::Clamp(speed / 3.2f, 0.6f, 1.6f));
    }
}

void SandboxWanderer::PickDestination() {
    Vector3 lo = area.min(), hi = area.max();
    for (int attempt = 0; attempt < 8; ++attempt) {
        Vector3 wanted(Range(lo.x, hi.x), transform().position().y, Range(lo.z, hi.z));
        Vector3 onMesh;
        if (NavMesh::SamplePosition(wanted, 2.0f, onMesh) && agent_->SetDestination(onMesh)) {
            ++picked_;
            break;
        }
    }
    // Reset even when all eight tries fail, so the next pick waits for the timers instead of
    // running every frame.
    sincePick_ = 0;
    slowFor_ = 0;
}

float SandboxWanderer::Range(float lo, float hi) {
    return random ? random->Range(lo, hi) : Random::Range(lo, hi);
}

}  // namespace sandbox
