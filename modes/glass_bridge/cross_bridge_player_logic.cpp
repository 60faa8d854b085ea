/*
 * Carries the local jumper from panel to panel and settles its match. JumpLeft and JumpRight turn
 * a press into a panel index, Jump sets the target and starts the countdown in jumpTime, and
 * Update moves the body by hand until it runs out and gravity takes over. ProgressChk runs beside
 * this as a coroutine and reads the flag for the finish zone, the HUD clock and the body's height
 * to decide the outcome, and OnDecided handles a loss.
 */
#include "modes/glass_bridge/cross_bridge_player_logic.h"

#include <algorithm>

#include "core/event_center.h"
#include "match/match_outcome.h"
#include "modes/glass_bridge/cross_bridge_stage_logic.h"
#include "modes/glass_bridge/glass_bridge_events.h"
#include "modes/glass_bridge/jumper_feedback.h"
#include "platform/tween/tweens.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// jumpTime counts down from 0.8, so values above 0.4 are the rising half.
constexpr float kHalfJump = 0.4f;
constexpr float kTurnSeconds = 0.15f;

}  // namespace

void CrossBridgePlayerLogic::Awake() {
    animator = gameObject().GetComponentInChildren<ko::Animator>(true);
    rigidbody = GetComponent<ko::Rigidbody>();
    walkerController = GetComponent<ko::WalkerController>();
    if (animator) animator->Play("Idle1");
    EventCenter::AddListener(eGameEvent_Mode3CB_EnterPerfectHitArea, this,
                             &CrossBridgePlayerLogic::OnEnterPerfectHitArea);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &CrossBridgePlayerLogic::OnDecided);
    instance = this;
    // No walker gravity until the first landing restores it.
    if (walkerController) walkerController->gravity = 0;
}

void CrossBridgePlayerLogic::OnDestroy() {
    StopAllCoroutines();
    EventCenter::RemoveListener(eGameEvent_Mode3CB_EnterPerfectHitArea, this,
                                &CrossBridgePlayerLogic::OnEnterPerfectHitArea);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CrossBridgePlayerLogic::OnDecided);
    // Cleared only if it still points here, so a newer jumper that has registered itself is kept.
    if (instance == this) instance = nullptr;
}

void CrossBridgePlayerLogic::Start() {
    StartCoroutine(ProgressChk());
}

void CrossBridgePlayerLogic::JumpLeft() {
    if (jumpTime > 0) return;
    // Panels are numbered in pairs, left even. From 4 the next left is 4 + 2 = 6, and from 5 it is
    // 5 + 1 = 6.
    Jump(curBridgeIndex < 0 ? 0 : curBridgeIndex + (curBridgeIndex % 2 == 0 ? 2 : 1));
}

void CrossBridgePlayerLogic::JumpRight() {
    if (jumpTime > 0) return;
    // From 4 the next right is 4 + 3 = 7, and from 5 it is 5 + 2 = 7.
    Jump(curBridgeIndex < 0 ? 1 : curBridgeIndex + (curBridgeIndex % 2 == 0 ? 3 : 2));
}

void CrossBridgePlayerLogic::Jump(int nextIndex) {
    CrossBridgeStageLogic* bridge = CrossBridgeStageLogic::instance;
    if (!bridge) return;
    ko::Transform* target = nullptr;
    // An index past the list means the jump leaves the last row; with 16 panels both 16 and 17
    // lead to the finish line.
    if (nextIndex >= static_cast<int>(bridge->BridgeList.size())) {
        if (bridge->endLine) target = &bridge->endLine->transform();
    } else if (BridgeItem* panel = bridge->Panel(nextIndex)) {
        target = &panel->transform();
    }
    // Returning before any state changes leaves the jumper where it was, ready for another press.
    if (!target) return;

    curBridgeIndex = nextIndex;
    jumpTime = kJumpTime;
    if (animator) animator->Play("Cross", 0);
    if (auto* fx = GetComponent<JumperFeedback>()) fx->OnJump();
    if (rigidbody) {
        // Physics must not add to the scripted arc, so gravity is off and leftover velocity
        // cleared until the landing.
        rigidbody->useGravity = false;
        rigidbody->SetVelocity(ko::Vector3::zero());
    }
    if (walkerController) walkerController->gravity = 0;
    jumpDir = target->position() - transform().position();
    ko::Vector3 flat{jumpDir.x, 0, jumpDir.z};
    // A jump with almost no horizontal part has no direction to turn to.
    if (flat.sqrMagnitude() > 1e-4f)
        ko::tween::Rotate(transform(), ko::Quaternion::LookRotation(flat).eulerAngles(), kTurnSeconds);

    if (playerInfo) {
        playerInfo->progress = std::clamp(playerInfo->progress + kProgressPerJump, 0.0f, 1.0f);
        EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
    }
}

void CrossBridgePlayerLogic::Update() {
    if (jumpTime > 0) {
        float dt = ko::Time::deltaTime();
        jumpTime -= dt;
        ko::Vector3 lift{0, jumpTime > kHalfJump ? kJumpRise : -kJumpRise, 0};
        // The steps of dt * 1.25 add up to about 1 over 0.8 s, so jumpDir is covered once. The
        // lift adds 2 * 1.25 * 0.4 = 1 unit going up and takes it away again coming down.
        transform().Translate((jumpDir + lift) * (dt * kJumpPace));
        if (jumpTime <= 0) {
            if (rigidbody) rigidbody->useGravity = true;
            if (walkerController) walkerController->gravity = kLandedGravity;
            if (auto* fx = GetComponent<JumperFeedback>()) fx->OnLand();
        }
    }
    CrossBridgeStageLogic* bridge = CrossBridgeStageLogic::instance;
    if (!isWin && bridge && bridge->endLine &&
        transform().position().z > bridge->endLine->transform().position().z - kZoneBeforeLine) {
        isWin = true;
        isInPerfectHitArea = true;
    }
}

// Start launches this once, so playerInfo must be set and InChallenge by then; otherwise the loop
// ends at once and nothing here decides the match.
ko::Routine CrossBridgePlayerLogic::ProgressChk() {
    while (playerInfo && playerInfo->state == PlayerProgressState::InChallenge) {
        // Tested before the clock, so a jumper already in the zone survives even if time runs out
        // in the same check.
        if (isInPerfectHitArea) {
            Survive();
            co_return;
        }
        GameUIController* hud = GameUIController::Instance;
        // isStartGame keeps a low clock value from counting as time up before the match runs.
        bool clockOut = hud && hud->isStartGame && hud->gameTime < 1;
        if (clockOut || transform().position().y < kFallHeight) {
            Eliminate(clockOut ? OutcomeCause::TimeUp : OutcomeCause::Fell);
            co_return;
        }
        co_await ko::WaitForSeconds{kCheckInterval};
    }
}

void CrossBridgePlayerLogic::Survive() {
    if (DecideMatch(true, OutcomeCause::Finished, playerInfo) && animator) animator->Play("Celebrate", 0);
}

void CrossBridgePlayerLogic::Eliminate(OutcomeCause cause) {
    if (!playerInfo || playerInfo->state != PlayerProgressState::InChallenge) return;
    playerInfo->progress = 0;
    DecideMatch(false, cause, playerInfo);
}

// However the loss came (a fall, the HUD's clock), a jumper who is out has no progress left
// and drops; its place was fixed at the decision.
void CrossBridgePlayerLogic::OnDecided(bool isWin) {
    if (isWin || !playerInfo || dead_) return;
    // Later losing calls stop at the guard above, so the death animation starts only once.
    dead_ = true;
    if (playerInfo->progress != 0) {
        playerInfo->progress = 0;
        EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
    }
    if (animator) animator->Play("Dead", 0);
}
