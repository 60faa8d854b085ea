/*
 * Polls the collider each frame and starts the sinking tween once, with open_ blocking a second
 * run.
 */
#include "modes/red_light/start_gate.h"

#include "platform/tween/tweens.h"

void StartGate::Awake() {
    if (!gate) gate = GetComponent<ko::BoxCollider>();
}

void StartGate::Update() {
    if (open_ || !gate || gate->enabled()) return;
    open_ = true;
    if (visual)
        ko::tween::LocalMove(*visual, visual->localPosition() - ko::Vector3(0, sinkDepth, 0), sinkSeconds)
            .SetEase(ko::Ease::InQuad);
}
