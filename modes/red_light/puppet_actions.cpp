/*
 * Moves the simulated runners through each phase of the doll by plans that work in steps. Each
 * DoAction call takes one step and gives the runner a wait, a run or a stop; the plan's flags
 * remember which step comes next. RandomRun, WalkForward and WalkStop take their first step while
 * being constructed, whereas CelebrateAction and RecklessCharge wait for the first call from
 * outside. The runner's roundstate sets the timing of WalkForward and WalkStop.
 */
#include "modes/red_light/puppet_actions.h"

#include <algorithm>

#include "modes/red_light/ai_logic_puppet.h"
#include "modes/red_light/cross_road_stage_manager.h"

AILogicPuppet* PuppetAction::AI() const {
    // Null when the owner is missing or is another kind of AI; the plans then return without using
    // up a step.
    return dynamic_cast<AILogicPuppet*>(AILogic);
}

// --- waiting for the start -------------------------------------------------------------------

RandomRun::RandomRun(::AILogic* owner, float maxTime) : PuppetAction(owner, maxTime) {
    DoAction();
}

void RandomRun::DoAction() {
    AILogicPuppet* ai = AI();
    if (!ai) return;
    auto* stage = CrossRoadStageManager::instance;
    if (ai->agent && stage && stage->startLineTrans) {
        // With the start line at x = -20 the target lies between x = -24 and -20, up to 7 to
        // either side.
        float x = ko::Random::Range(-4.0f, 0.0f);
        float z = ko::Random::Range(-7.0f, 7.0f);
        ai->agent->SetDestination(stage->startLineTrans->transform().position() + ko::Vector3(x, 0, z));
    }
    ai->RunForward(ko::Random::Range(0.2f, 0.5f));
}

// --- a green light ---------------------------------------------------------------------------

WalkForward::WalkForward(::AILogic* owner, float maxTime) : PuppetAction(owner, maxTime) {
    DoAction();
}

void WalkForward::DoAction() {
    AILogicPuppet* ai = AI();
    if (!ai) return;
    bool cautious = ai->roundstate == RoundState::Overcaution;
    if (!StartMove) {
        float wait;
        if (cautious) {
            // In a 5 s phase a cautious runner waits 1.5 to 3.5 s, a normal one 0.2 to 2 s, and
            // the others at most 0.2 s.
            wait = ko::Random::Range(0.3f, 0.7f) * (MaxTime - NowTime);
        } else if (ai->roundstate == RoundState::Normal) {
            wait = ko::Random::Range(0.2f, std::min(MaxTime - NowTime, 2.0f));
        } else {
            wait = ko::Random::Range(0.0f, 0.2f);
        }
        ai->WaitSomeTime(wait);
        NowTime += wait;
        StartMove = true;
        // Rolled once, so that the shortened run and the stop after it follow the same decision.
        if (cautious) Overcautious = ko::Random::Range(0.0f, 1.0f) < ai->OvercautionRate();
    } else if (!EndMove) {
        float run = MaxTime - NowTime;
        if (cautious && Overcautious) run *= ko::Random::Range(0.5f, 0.8f);
        ai->RunForward(run);
        EndMove = true;
        // After a wait of 2.5 s in a 5 s phase, a run cut to 0.6 lasts 1.5 s and NowTime stands at
        // 4, leaving a second for the stop below.
        NowTime = cautious ? NowTime + run : MaxTime;
    } else if (cautious && Overcautious) {
        ai->StopAction();
    }
}

// --- the doll turns --------------------------------------------------------------------------

namespace {

// The share of the doll's turn after which a runner of this temperament stops.
float StopFraction(RoundState state) {
    // For a turn of 2 s, a reckless runner stops after 1.2 to 2 s, an overcautious one within 0.2
    // s.
    switch (state) {
        case RoundState::Reckless:
            return ko::Random::Range(0.6f, 1.0f);
        case RoundState::Normal:
            return ko::Random::Range(0.0f, 0.4f);
        case RoundState::Smart:
            return ko::Random::Range(0.4f, 0.6f);
        case RoundState::Overcaution:
            return ko::Random::Range(0.0f, 0.1f);
    }
    return 0.0f;
}

}  // namespace

WalkStop::WalkStop(::AILogic* owner, float maxTime) : PuppetAction(owner, maxTime) {
    DoAction();
}

void WalkStop::DoAction() {
    AILogicPuppet* ai = AI();
    if (!ai) return;
    if (!FullyDealy) {
        ai->SingleAction = StopFraction(ai->roundstate) * MaxTime;
        FullyDealy = true;
    } else {
        ai->StopAction();
    }
}

// --- through the finish ----------------------------------------------------------------------

void CelebrateAction::DoAction() {
    AILogicPuppet* ai = AI();
    if (!ai) return;
    if (!RunSomeWay) {
        RunSomeWay = true;
        // No move order is given here, so the runner carries on as it was for this second.
        ai->SingleAction = 1.0f;
    } else {
        // Stopping comes first because the animator leaves Celebrate for Run after one pass if the
        // figure still has speed.
        ai->StopAction();
        ai->PlayAnimator("Celebrate");
    }
}

// --- a dash ----------------------------------------------------------------------------------

void RecklessCharge::DoAction() {
    AILogicPuppet* ai = AI();
    if (!ai) return;
    if (!stand) {
        // In a 5 s phase this stands for 4 to 4.5 s, and the dash that follows is ordered for 1.5
        // s.
        ai->SingleAction = MaxTime * ko::Random::Range(0.8f, 0.9f);
        stand = true;
    } else {
        ai->RunForward(MaxTime * 0.3f);
    }
}
