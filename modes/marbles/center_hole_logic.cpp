#include "modes/marbles/center_hole_logic.h"

#include "match/match_outcome.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"

void CenterHoleLogic::OnTriggerStay(ko::Collider& other) {
    if (other.gameObject().tag != kMarbleTag) return;
    lastStay_ = steps_;
    marbleKeepInHoleTime += ko::Time::fixedDeltaTime;
    // A float sum of fifty steps falls a hair short of 2.0; half a step of slack keeps 2 s as 2 s.
    if (marbleKeepInHoleTime + ko::Time::fixedDeltaTime * 0.5f >= kWinSeconds)
        DecideMatch(true, OutcomeCause::Finished);
}
