/*
 * The three states a jumper cycles through: idle, look for a panel, jump, idle again. Each sets
 * its wait in the constructor, counts it down in DoAction and ends by calling ChangeState, after
 * which it must not act further. They pass results through the jumper: the search leaves a target
 * for the jump, and the jump records the panel reached for the next search.
 */
#include "modes/glass_bridge/cross_bridge_ai_states.h"

#include <algorithm>

#include "modes/glass_bridge/cross_bridge_stage_logic.h"
#include "modes/glass_bridge/cross_bridge_stage_manager.h"
#include "modes/glass_bridge/jumper_feedback.h"

namespace CrossBridgeAI {

namespace {

constexpr float kJumpTime = 0.8f;
constexpr float kHalfJump = 0.4f;
constexpr float kJumpRise = 2.0f;
// The inverse of kJumpTime: 1.25 * 0.8 = 1, so a jump covers its displacement once over its
// duration.
constexpr float kJumpPace = 1.25f;
constexpr float kProgressPerJump = 1.0f / 12.0f;

float Uniform(float a, float b) {
    // The float parameters matter: calls such as Uniform(0, 3) pass whole numbers but need
    // fractional draws.
    return ko::Random::Range(a, b);
}

int Int(int a, int b) {
    return ko::Random::Range(a, b);
}

// A panel that broke under somebody and never carried anybody: everyone saw it go.
bool SeenBroken(int index) {
    CrossBridgeStageLogic* bridge = CrossBridgeStageLogic::instance;
    BridgeItem* panel = bridge ? bridge->Panel(index) : nullptr;
    return panel && panel->isBroken() && !panel->isTrigged;
}

}  // namespace

// --- waiting ----------------------------------------------------------------------------------

IdleState::IdleState(::AILogic* owner, float time) : JumperState(owner, time) {
    // With the starting factor of 1.6 this waits up to 4.8 s.
    stateTime = Uniform(0, 3) * AI()->timeFactor;
}

void IdleState::DoAction() {
    AILogicCrossBridge* ai = AI();
    if (ai->isDead) return;
    stateTime -= ko::Time::deltaTime();
    if (stateTime > 0) return;
    switch (ai->roundstate) {
        case RoundState::Reckless:
        case RoundState::Smart:
            ai->ChangeState(CrosBridgeAIState::FindTarget);
            break;
        case RoundState::Normal:
            // A draw up to 2 idles afresh, 5 or more starts the search, and 3 or 4 only plays the
            // jump animation on the spot and stays in this state up to a second longer.
            rate = Int(0, 10);
            if (rate <= 2) {
                ai->ChangeState(CrosBridgeAIState::Idle);
            } else if (rate >= 5) {
                ai->ChangeState(CrosBridgeAIState::FindTarget);
            } else {
                ai->JumpAnimation();
                stateTime = Uniform(0, 1);
            }
            break;
        case RoundState::Overcaution:
            // The same three outcomes with the bounds moved up, so idling again is likelier and
            // searching less so than for Normal.
            rate = Int(0, 10);
            if (rate <= 4) {
                ai->ChangeState(CrosBridgeAIState::Idle);
            } else if (rate >= 7) {
                ai->ChangeState(CrosBridgeAIState::FindTarget);
            } else {
                ai->JumpAnimation();
                stateTime = Uniform(0, 1);
            }
            break;
    }
}

// --- looking for the next panel ---------------------------------------------------------------

float FindTargetState::TimeFactorFor(const MatchClock& clock, int cb, float current) {
    // Picks the wait multiplier from the time left and the last panel reached, where -1 (none yet)
    // counts with the first panels. In a 60 s match the steps are at 30, 18 and 9 s: a jumper on
    // panel 5 with 20 s left gets 0.8 to 1.2, and with 12 s left 0.3 to 0.6. Returning current
    // keeps the pace it had.
    int gt = clock.gt;
    if (gt >= clock.At(0.5f)) return current;
    if (gt >= clock.At(0.3f)) {
        if (cb <= 4) return Uniform(1.0f, 1.5f);
        if (cb <= 7) return Uniform(0.8f, 1.2f);
        if (cb <= 9) return Uniform(1.0f, 1.5f);
        return current;
    }
    if (gt >= clock.At(0.15f)) {
        if (cb <= 4) return Uniform(0.5f, 0.8f);
        if (cb <= 7) return Uniform(0.3f, 0.6f);
        if (cb <= 9) return Uniform(0.5f, 0.8f);
        if (cb <= 13) return current;
        return Int(1, 10) <= 3 ? Uniform(0.05f, 0.1f) : current;
    }
    // In the last stretch only jumpers beyond panel 9 speed up; those further back keep their
    // earlier factor.
    if (cb <= 9) return current;
    if (cb <= 13) return Uniform(0.2f, 0.3f);
    float f = Uniform(0.2f, 0.3f);
    return Int(1, 10) == 1 ? Uniform(0.05f, 0.1f) : f;
}

FindTargetState::FindTargetState(::AILogic* owner, float time) : JumperState(owner, time) {
    AILogicCrossBridge* ai = AI();
    // Cleared so that a search that finds nothing cannot send the jumper to its previous target.
    ai->target = nullptr;
    float wait = 0;
    switch (ai->roundstate) {
        case RoundState::Reckless:
            wait = Uniform(0.5f, 2);
            break;
        case RoundState::Normal:
            wait = Uniform(0.5f, 3);
            break;
        case RoundState::Smart:
            wait = Uniform(1, 5);
            break;
        case RoundState::Overcaution:
            wait = Uniform(1, 7);
            break;
    }
    // Updated before it is used, so this very wait already follows the clock. Smart at a factor of
    // 1.6 waits 1.6 to 8 s.
    ai->timeFactor = TimeFactorFor(AILogicCrossBridge::Clock(), ai->curBridgeId, ai->timeFactor);
    stateTime = wait * ai->timeFactor;
}

// Makes the two careful temperaments hesitate while they are ahead of the local player. True means
// the caller must stop: either the state has been replaced or a new wait has been set.
bool FindTargetState::HoldsBack() {
    AILogicCrossBridge* ai = AI();
    RoundState t = ai->roundstate;
    if (t != RoundState::Smart && t != RoundState::Overcaution) return false;
    CrossBridgeStageManager* stage = CrossBridgeStageManager::instance;
    if (!stage || !stage->localPlayer) return false;
    if (ai->transform().position().z <= stage->localPlayer->transform().position().z) return false;
    int k = Int(0, 10);
    // Smart idles on 8 or more, waits longer on 4 to 7 and goes ahead on less.
    if (t == RoundState::Smart) {
        if (k >= 8) {
            ai->ChangeState(CrosBridgeAIState::Idle);
            return true;
        }
        if (k >= 4) {
            stateTime = Uniform(1, 3) * ai->timeFactor;
            return true;
        }
        return false;
    }
    // Overcaution has no draw that goes ahead. It moves on once the local player has caught up or
    // a state change has given it another temperament.
    if (k >= 4) {
        ai->ChangeState(CrosBridgeAIState::Idle);
        return true;
    }
    stateTime = Uniform(1, 4) * ai->timeFactor;
    // This rarer long wait is not scaled by the time factor, so a late hurry does not shorten it.
    if (Int(0, 100) <= 4) stateTime = Uniform(5, 10);
    return true;
}

int FindTargetState::PreferredSide(const std::array<int, 2>& candidates) {
    // Side 1 is the answer unless it was seen to break, so an untouched row gives 1 as well. With
    // panels 6 and 7, only a broken 7 turns the choice to 6.
    if (!SeenBroken(candidates[1])) return 1;
    if (!SeenBroken(candidates[0])) return 0;
    // Reached when both panels broke; the draw must be 0 or 1, since it indexes the pair.
    return Int(0, 2);
}

// A higher threshold lets more values of rate follow the preferred side, so a larger luck value
// makes jumpers choose better. Values other than 0 and 1 share the highest band.
int FindTargetState::LuckThreshold(int winRateFactor) {
    switch (winRateFactor) {
        case 0:
            return Int(3, 6);
        case 1:
            return Int(5, 8);
        default:
            return Int(7, 10);
    }
}

void FindTargetState::PickTarget() {
    AILogicCrossBridge* ai = AI();
    CrossBridgeStageLogic* bridge = CrossBridgeStageLogic::instance;
    if (!bridge) return;
    int cb = ai->curBridgeId;
    // Both panels of a row lead to the same pair: from 4, 4 + 2 and 4 + 3, and from 5, 5 + 1 and 5
    // + 2, both give 6 and 7. Before the first landing the pair keeps its initial value.
    if (cb >= 0)
        nextBridges = cb % 2 == 1 ? std::array<int, 2>{cb + 1, cb + 2} : std::array<int, 2>{cb + 2, cb + 3};
    // Past the last row the target is the finish line; with 16 panels that happens from 14 or 15.
    if (nextBridges[0] >= static_cast<int>(bridge->BridgeList.size())) {
        if (bridge->endLine) ai->target = &bridge->endLine->transform();
        return;
    }
    int preferred = PreferredSide(nextBridges);
    // A rate of 7 against a threshold of 4 takes the other side, while a rate of 2 takes the
    // preferred one.
    int side = rate < LuckThreshold(CrossBridgeStageLogic::winRateFactor) ? preferred : 1 - preferred;
    if (BridgeItem* panel = bridge->Panel(nextBridges[static_cast<size_t>(side)]))
        ai->target = &panel->transform();
}

void FindTargetState::DoAction() {
    AILogicCrossBridge* ai = AI();
    if (ai->isDead) return;
    stateTime -= ko::Time::deltaTime();
    if (stateTime > 0) return;
    // The wider the range, the more often rate reaches the threshold and the jumper goes against
    // the preferred side. Reckless has the widest range and Smart the narrowest.
    switch (ai->roundstate) {
        case RoundState::Reckless:
            rate = Int(0, 10);
            break;
        case RoundState::Normal:
            rate = Int(0, 8);
            break;
        case RoundState::Smart:
            rate = Int(0, 3);
            break;
        case RoundState::Overcaution:
            rate = Int(0, 6);
            break;
    }
    if (HoldsBack()) return;
    // The target has to be set before the change of state, because the jump's constructor reads
    // it.
    PickTarget();
    ai->ChangeState(CrosBridgeAIState::Jump);
}

// --- the jump ---------------------------------------------------------------------------------

ko::Vector3 JumpState::LandingError(RoundState temperament) {
    switch (temperament) {
        case RoundState::Reckless: {
            float x = Uniform(-1.2f, 1.2f), z = Uniform(-1, 1);
            // A draw of 0 replaces the usual error with a much wider one, which can carry the
            // jumper beside the panel.
            if (Int(0, 10) == 0) x = Uniform(-3, 3), z = Uniform(-1.5f, 1.5f);
            return {x, 0, z};
        }
        case RoundState::Normal: {
            float x = Uniform(-0.8f, 0.8f), z = Uniform(-0.8f, 0.8f);
            if (Int(0, 10) == 0) x = Uniform(-2, 2), z = Uniform(-1.5f, 1.5f);
            return {x, 0, z};
        }
        case RoundState::Smart:
            return {Uniform(-0.3f, 0.3f), 0, Uniform(-0.3f, 0.3f)};
        case RoundState::Overcaution:
            return {Uniform(-0.6f, 0.6f), 0, Uniform(-0.6f, 0.6f)};
    }
    return {};
}

JumpState::JumpState(::AILogic* owner, float time) : JumperState(owner, time) {
    AILogicCrossBridge* ai = AI();
    offset = LandingError(ai->roundstate);
    ai->JumpAnimation();
    stateTime = kJumpTime;
    // With no target the jumper hops about its own place, moved only by the landing error.
    ko::Vector3 goal = ai->target ? ai->target->position() : ai->transform().position();
    dir = goal + offset - ai->transform().position();
    if (ai->rigidbody) {
        // The arc is driven by hand, so gravity and any leftover velocity would bend it.
        ai->rigidbody->useGravity = false;
        ai->rigidbody->SetVelocity(ko::Vector3::zero());
    }
}

void JumpState::DoAction() {
    AILogicCrossBridge* ai = AI();
    if (ai->isDead) return;
    float dt = ko::Time::deltaTime();
    stateTime -= dt;
    if (stateTime > 0) {
        // Lift is 2 * 1.25 = 2.5 units a second, up for the first 0.4 s and down for the rest, so
        // the arc peaks about 1 unit above its line.
        ko::Vector3 lift{0, stateTime > kHalfJump ? kJumpRise : -kJumpRise, 0};
        ai->transform().Translate((dir + lift) * (dt * kJumpPace));
        return;
    }
    if (ai->playerInfo)
        ai->playerInfo->progress = std::clamp(ai->playerInfo->progress + kProgressPerJump, 0.0f, 1.0f);
    // The finish line is not a panel, so a jump there leaves the id at the last panel.
    if (ai->target)
        if (auto* panel = ai->target->gameObject().GetComponent<BridgeItem>()) ai->curBridgeId = panel->index;
    // From here physics decides: a jumper that missed, or whose panel broke, falls until
    // UpdateTask finds it below the fall height.
    if (ai->rigidbody) ai->rigidbody->useGravity = true;
    if (auto* fx = ai->GetComponent<JumperFeedback>()) fx->OnLand();
    ai->ChangeState(CrosBridgeAIState::Idle);
}

}  // namespace CrossBridgeAI
