/*
 * Runs a simulated jumper as a small state machine. UpdateTask first settles the clock, the finish
 * and a fall, and only then lets the current state object act. The state objects count down their
 * own waits and call ChangeState, which may redraw the temperament and then puts a new object in
 * Model. Win and Dead end the run: once either flag is set, no state object is stepped in later
 * frames.
 */
#include "modes/glass_bridge/ai_logic_cross_bridge.h"

#include <algorithm>
#include <limits>

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "match/chat_message_args.h"
#include "match/fake_player_manager.h"
#include "modes/glass_bridge/cross_bridge_ai_states.h"
#include "modes/glass_bridge/cross_bridge_stage_logic.h"
#include "platform/tween/tweens.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace CrossBridgeAI {

namespace {

// Awake puts this in place of the header's 1.2, so waits start out longer and are shortened later
// by the search state.
constexpr float kCreatedTimeFactor = 1.6f;
constexpr float kDeckHalfWidth = 3.8f;
constexpr float kDeckNearZ = 44.0f;
constexpr float kDeckFarZ = 50.5f;
constexpr float kDeckHeight = 10.0f;
constexpr float kToSpotSeconds = 1.1f;

// The three tables turn a draw k into a temperament. The share of low draws that mean Reckless
// grows as the match goes on: k up to 1 early, up to 3 in the middle, up to 5 late.
RoundState EarlyTemperament(int k) {
    if (k <= 1) return RoundState::Reckless;
    if (k == 2) return RoundState::Normal;
    if (k <= 8) return RoundState::Smart;
    return RoundState::Overcaution;
}

RoundState MiddleTemperament(int k) {
    if (k <= 3) return RoundState::Reckless;
    if (k <= 5) return RoundState::Normal;
    if (k == 6) return RoundState::Smart;
    return RoundState::Overcaution;
}

RoundState LateTemperament(int k) {
    if (k <= 5) return RoundState::Reckless;
    if (k <= 8) return RoundState::Normal;
    return RoundState::Smart;
}

}  // namespace

// Without the HUD the clock reads 0, which ChangeState takes as no phase at all, and without the
// manager the length stays 60.
MatchClock AILogicCrossBridge::Clock() {
    MatchClock clock;
    if (GameUIController::Instance) clock.gt = GameUIController::Instance->gameTime;
    if (FakePlayerManager::Instance) clock.T = FakePlayerManager::Instance->ModeTimeCount();
    return clock;
}

void AILogicCrossBridge::Awake() {
    timeFactor = kCreatedTimeFactor;
    rigidbody = GetComponent<ko::Rigidbody>();
    LastPosition = transform().position();
}

void AILogicCrossBridge::Start() {
    roundstate = ko::Random::Range(0, 10) < 2 ? RoundState::Reckless : RoundState::Smart;
    ChangeState(ko::Random::Range(0, 10) > 1 ? CrosBridgeAIState::Idle : CrosBridgeAIState::FindTarget);
}

// The temperament is redrawn before the new state is built, because the state constructors read it
// for their waits and landing errors.
void AILogicCrossBridge::ChangeState(CrosBridgeAIState s) {
    MatchClock clock = Clock();
    // The clock counts down, so a large gt means early. With T at 60 the early phase is above 48
    // s, the middle one 37 to 48 s and the late one 1 to 36 s; at 0 the temperament stays as it
    // is.
    if (clock.gt > clock.At(0.8f)) {
        if (ko::Random::Range(0, 10) >= 8) roundstate = EarlyTemperament(ko::Random::Range(0, 10));
    } else if (clock.gt > clock.At(0.6f)) {
        if (ko::Random::Range(0, 10) >= 6) roundstate = MiddleTemperament(ko::Random::Range(0, 10));
    } else if (clock.gt >= 1) {
        if (ko::Random::Range(0, 10) == 9) roundstate = LateTemperament(ko::Random::Range(0, 10));
    }
    switch (s) {
        case CrosBridgeAIState::Idle:
            // This assignment drops the jumper's reference to the old state, which may be the very
            // object whose DoAction is calling.
            Model = std::make_shared<IdleState>(this, 1.0f);
            break;
        case CrosBridgeAIState::FindTarget:
            Model = std::make_shared<FindTargetState>(this, 1.0f);
            break;
        case CrosBridgeAIState::Jump:
            Model = std::make_shared<JumpState>(this, 1.0f);
            break;
        case CrosBridgeAIState::Walk:
            // Walk has no state object, so Model and state_ keep their values.
            return;
    }
    state_ = s;
}

void AILogicCrossBridge::UpdateTask() {
    MatchClock clock = Clock();
    CrossBridgeStageLogic* bridge = CrossBridgeStageLogic::instance;
    // With no finish line the zone lies at infinity: nobody can win, and everybody is short of it
    // at time-out.
    float zoneStart = bridge && bridge->endLine ? bridge->endLine->transform().position().z - kZoneBeforeLine
                                                : std::numeric_limits<float>::infinity();
    ko::Vector3 at = transform().position();
    // The clock is 0 both before the start and after the end; isStartGame tells the two apart. In
    // neither case does the state step, so nobody moves.
    if (clock.gt <= 0) {
        bool started = GameUIController::Instance && GameUIController::Instance->isStartGame;
        if (!started) return;
        if (!isDead && at.z < zoneStart) {
            // The flag is set before the call and tested above, so the loss is announced once.
            isDead = true;
            Dead();
        }
        return;
    }
    if (isWin || isDead) return;
    // Height is tested before the zone, so a jumper already below 8 loses even if it is past the
    // line.
    if (at.y >= kFallHeight) {
        if (at.z > zoneStart && !isWin) {
            isWin = true;
            Win();
        }
        // Held for the call: the step may end in a state change that replaces the model.
        std::shared_ptr<ActionModel> model = Model;
        if (model) model->DoAction();
    } else {
        isDead = true;
        Dead();
    }
}

void AILogicCrossBridge::CrossFade(const char* state) {
    if (animator) animator->CrossFade(state, 0.0f);
}

void AILogicCrossBridge::JumpAnimation() {
    CrossFade("Jump");
}

void AILogicCrossBridge::DeadAnimation() {
    CrossFade("Dead");
}

void AILogicCrossBridge::WinAnimation() {
    CrossFade("Win");
}

void AILogicCrossBridge::Announce(const char* key) {
    // The message needs a nickname, so a jumper without player info wins or loses silently.
    if (!playerInfo) return;
    EventCenter::Broadcast(
        EGameEvent::eGameEvent_ReceiveNewChatMsg,
        ChatMessageArgs(ko::Format(LanguageSetting::GetString(key), playerInfo->nickName)));
}

void AILogicCrossBridge::Win() {
    if (playerInfo) {
        playerInfo->progress = 1;
        playerInfo->state = PlayerProgressState::Win;
    }
    // A jumper that crosses into the zone in mid-air comes down instead of hanging there.
    if (rigidbody) rigidbody->useGravity = true;
    WinAnimation();
    Announce("Common_Survived");
    // Off the landing spot, to a place of its own on the finish deck, so the next ones land free.
    ko::Vector3 spot{ko::Random::Range(-kDeckHalfWidth, kDeckHalfWidth), transform().position().y,
                     ko::Random::Range(kDeckNearZ, kDeckFarZ)};
    // A jumper caught at height 9 is sent up to 10, while one at 11 keeps its height.
    spot.y = std::max(spot.y, kDeckHeight);
    ko::tween::Move(transform(), spot, kToSpotSeconds).SetEase(ko::Ease::OutQuad);
}

void AILogicCrossBridge::Dead() {
    if (playerInfo) {
        playerInfo->progress = 0;
        playerInfo->state = PlayerProgressState::Lose;
    }
    // A jump switches gravity off, so one cut short by time-out would otherwise stay in the air.
    if (rigidbody) rigidbody->useGravity = true;
    DeadAnimation();
    Announce("Common_Fail");
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
}

}  // namespace CrossBridgeAI
