/*
 * Turns the walker's state into animator parameters every frame, with references looked up once in
 * Awake and only where none was assigned.
 */
#include "modes/red_light/runner_animator_sync.h"

#include "modes/red_light/runner_params.h"

void RunnerAnimatorSync::Awake() {
    if (!walker) walker = GetComponent<ko::WalkerController>();
    if (!animator) animator = gameObject().GetComponentInChildren<ko::Animator>(true);
}

void RunnerAnimatorSync::Update() {
    if (!animator) return;
    ko::WalkerController* w = walker.get();
    bool walking = w && w->isActiveAndEnabled() && w->movementSpeed > 0;
    // The speed check above keeps this from dividing by zero; 1.6 at full speed 3.2 gives 0.5.
    float share = walking ? w->movementVelocity().magnitude() / w->movementSpeed : 0.0f;
    animator->SetFloat(runner_params::kHorizontalSpeed, share);
    animator->SetBool(runner_params::kIsGrounded, !w || w->isGrounded());
}
