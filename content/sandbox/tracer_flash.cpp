/*
 * One coroutine, started once, repeats a cycle: wait a random pause, aim the line from the muzzle
 * at a random runner, show it briefly and hide it. Without a line renderer the cycle never starts.
 */
#include "content/sandbox/tracer_flash.h"

#include "content/sandbox/sandbox_wanderer.h"

namespace sandbox {

using namespace ko;

bool TracerFlash::showing() const {
    return line_ && line_->enabled();
}

void TracerFlash::Start() {
    line_ = GetComponent<LineRenderer>();
    if (!line_) return;
    line_->SetEnabled(false);
    StartCoroutine(Flashing());
}

Routine TracerFlash::Flashing() {
    for (;;) {
        co_await WaitForSeconds{random_.Range(minPause, maxPause)};
        // The line may have gone during the wait, so it is checked again after each one.
        if (!line_) co_return;
        line_->SetPositions({muzzle, PickTarget()});
        line_->SetEnabled(true);
        ++flashes_;
        co_await WaitForSeconds{showSeconds};
        if (!line_) co_return;
        line_->SetEnabled(false);
    }
}

Vector3 TracerFlash::PickTarget() {
    std::vector<SandboxWanderer*> runners = GameObject::FindObjectsOfType<SandboxWanderer>();
    // With no runners the shot ends six units ahead at height 0, whatever the muzzle's height.
    if (runners.empty()) return muzzle + Vector3(0, -muzzle.y, 6);
    SandboxWanderer* r = runners[static_cast<size_t>(random_.Next(static_cast<int>(runners.size())))];
    return r->transform().position() + Vector3(0, 1.0f, 0);  // about the chest
}

}  // namespace sandbox
