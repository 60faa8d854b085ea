/*
 * Drives one simulated runner from the doll's phase events. Each phase handler goes through
 * ChangeToState, which swaps the action plan in Model, except the monitor handler, which only
 * raises InMonitor. Tick then judges the outcome, testing the finish before checking for movement
 * while watched. WinGame and IsDead are final: once either is set, ChangeToState ignores later
 * phases. The result is also written to playerInfo, whose InChallenge state gates progress and the
 * time-out.
 */
#include "modes/red_light/ai_logic_puppet.h"

#include <algorithm>

#include "core/event_center.h"
#include "match/chat_line.h"
#include "match/chat_message_args.h"
#include "modes/red_light/cross_road_stage_manager.h"
#include "modes/red_light/finish_line.h"
#include "modes/red_light/puppet_actions.h"
#include "modes/red_light/red_light_events.h"
#include "modes/red_light/runner_params.h"
#include "services/haptics/vibrate_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {
constexpr float kReadyTime = 5.0f;
constexpr float kCelebrateTime = 10.0f;
constexpr float kWanderChance = 0.7f;
}  // namespace

// Each listener added here has a matching removal in OnDestroy with the same event and method, so
// a new subscription needs its pair there.
void AILogicPuppet::Awake() {
    AILogic::Awake();
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterWriting, this, &AILogicPuppet::OnEnterWriting);
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterTurningToFront, this,
                             &AILogicPuppet::OnEnterTurningToFront);
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterMonitor, this, &AILogicPuppet::OnEnterMonitor);
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterTurningToBack, this,
                             &AILogicPuppet::OnEnterTurningToBack);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &AILogicPuppet::OnTimeOver);
}

void AILogicPuppet::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterWriting, this,
                                &AILogicPuppet::OnEnterWriting);
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterTurningToFront, this,
                                &AILogicPuppet::OnEnterTurningToFront);
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterMonitor, this,
                                &AILogicPuppet::OnEnterMonitor);
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterTurningToBack, this,
                                &AILogicPuppet::OnEnterTurningToBack);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &AILogicPuppet::OnTimeOver);
}

void AILogicPuppet::Start() {
    ChangeToState(RedLightGameState::Ready, kReadyTime);
}

// Without a record all three rates are 0, so RoundStateFor gives Normal for any draw from 0 up.
float AILogicPuppet::WiseRate() const {
    return playerInfo ? playerInfo->efficiency / 5 : 0.0f;
}

float AILogicPuppet::RecklessRate() const {
    return playerInfo ? playerInfo->failRate : 0.0f;
}

float AILogicPuppet::OvercautionRate() const {
    return playerInfo ? playerInfo->faultRate : 0.0f;
}

RoundState AILogicPuppet::RoundStateFor(float r) const {
    float wise = WiseRate(), reckless = RecklessRate(), cautious = OvercautionRate();
    if (r < wise) return RoundState::Smart;
    if (r < wise + reckless) return RoundState::Reckless;
    if (r < wise + reckless + cautious) return RoundState::Overcaution;
    return RoundState::Normal;
}

// The stage manager looks for this component among the character's children, so its own transform
// need not be the one that moves; the agent's is preferred.
ko::Transform& AILogicPuppet::RunnerRoot() const {
    return agent ? agent->transform() : transform();
}

void AILogicPuppet::ChangeToState(RedLightGameState state, float stateTime) {
    if (WinGame || IsDead) return;
    StateTime = stateTime;
    switch (state) {
        case RedLightGameState::Go: {
            InMonitor = false;
            auto* stage = CrossRoadStageManager::instance;
            if (agent && stage && stage->endPointArea)
                agent->SetDestination(stage->endPointArea->GetRandomEndPoint());
            // The draw is a whole number from 0 to 4, so the parameter takes one of 0, 0.25, 0.5,
            // 0.75 or 1.
            if (animator)
                animator->SetFloat("RandomAction", static_cast<float>(ko::Random::Range(0, 5)) * 0.25f);
            // Drawn before WalkForward is built, so the new plan starts with this round's
            // temperament already set.
            roundstate = RoundStateFor(ko::Random::Range(0.0f, 1.0f));
            ChangeMoveState(true);
            Model = std::make_shared<WalkForward>(this, stateTime);
            break;
        }
        case RedLightGameState::Warning:
            Model = std::make_shared<WalkStop>(this, stateTime);
            break;
        case RedLightGameState::MonitorTime:
            InMonitor = true;
            break;
        case RedLightGameState::Ready:
            ChangeMoveState(true);
            // In the other 30% of cases Model is left as it was.
            if (ko::Random::Range(0.0f, 1.0f) < kWanderChance)
                Model = std::make_shared<RandomRun>(this, stateTime);
            break;
        case RedLightGameState::Win:
            // Setting this closes the guard at the top, so later phase events cannot replace the
            // celebration.
            WinGame = true;
            Model = std::make_shared<CelebrateAction>(this, stateTime);
            break;
        case RedLightGameState::ReserveTime:
            break;
    }
}

void AILogicPuppet::OnEnterWriting(float d) {
    ChangeToState(RedLightGameState::Go, d);
}

void AILogicPuppet::OnEnterTurningToFront(float d) {
    ChangeToState(RedLightGameState::Warning, d);
}

// Leaves Model alone, so a WalkStop begun during the turn carries on into the watch. A runner
// still moving by then is caught in Tick.
void AILogicPuppet::OnEnterMonitor(float d) {
    if (WinGame || IsDead) return;
    StateTime = d;
    InMonitor = true;
}

// Turning away already counts as green: InMonitor drops here, and the writing phase that enters Go
// too draws a new destination and temperament.
void AILogicPuppet::OnEnterTurningToBack(float d) {
    ChangeToState(RedLightGameState::Go, d);
}

void AILogicPuppet::OnTimeOver() {
    if (playerInfo && playerInfo->state == PlayerProgressState::InChallenge) Dead();
}

void AILogicPuppet::UpdateAnimator() {
    if (!animator) return;
    animator->SetFloat(runner_params::kHorizontalSpeed, IsMove() ? 1.0f : 0.0f);
    animator->SetBool(runner_params::kIsGrounded, true);
}

void AILogicPuppet::Tick(float /*deltaTime*/) {
    if (playerInfo && playerInfo->state == PlayerProgressState::InChallenge && endlineTrans) {
        float gap = endlineTrans->transform().position().x - RunnerRoot().position().x;
        // An empty result means the finish is reached; otherwise the value is stored as progress.
        // The gap is measured along x only, so sideways position does not matter.
        if (auto progress = red_light::ProgressToFinish(gap, distanceFromStartToEnd)) {
            playerInfo->progress = *progress;
        } else {
            playerInfo->progress = 1;
            ChangeToState(RedLightGameState::Win, kCelebrateTime);
            // Leaving InChallenge keeps this branch from running again, so the win is announced
            // once, and a later time-out passes this runner by.
            playerInfo->state = PlayerProgressState::Win;
            Announce("Common_Survived");
        }
    }
    // Comes after the finish test, so a runner crossing the line in a watched frame has WinGame
    // set and survives.
    if (InMonitor && IsMove() && !IsDead && !WinGame) Dead();
}

// Has no guard of its own; the callers check first. Tick requires IsDead to be unset, and the
// time-out requires InChallenge, which the Lose state below ends.
void AILogicPuppet::Dead() {
    IsDead = true;
    if (animator) animator->SetBool("IsDead", true);
    if (agent) {
        agent->speed = 0;
        agent->angularSpeed = 0;
    }
    ChangeMoveState(true);
    if (playerInfo) playerInfo->state = PlayerProgressState::Lose;
    if (CrossRoadStageManager::instance)
        CrossRoadStageManager::instance->ShowBulletLine(RunnerRoot().gameObject());
    Announce("Common_Fail");
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
}

void AILogicPuppet::Announce(const char* key) const {
    if (!playerInfo) return;
    EventCenter::Broadcast(EGameEvent::eGameEvent_ReceiveNewChatMsg,
                           ChatMessageArgs(ChatLineAbout(key, *playerInfo)));
}
