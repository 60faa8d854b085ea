/*
 * Turns finger presses into whispering, and whispering into a decided match. The input signals
 * switch isChat, Update turns the time spent talking into chatProgress, and a full message, a shot
 * or the time-out is passed to DecideMatch. gameStart gates presses, progress and sightings alike:
 * OnGameStart opens it, and OnTimeOver or OnStageComplete closes it.
 */
#include "modes/secret_message/seccret_message_stage_manager.h"

#include "core/event_center.h"
#include "match/match_outcome.h"
#include "modes/secret_message/secret_message_shot.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// At the default progressSpeed of 0.1 this half second is worth 0.05 of the message, so a player
// seen at about 0.95 or later who keeps talking can still deliver it.
constexpr float kShotDelay = 0.5f;

}  // namespace

// --- life cycle --------------------------------------------------------------------------------

void SeccretMessageStageManager::Awake() {
    CCStageManager::Awake();
    instance = this;
    ko::Ref<SeccretMessageStageManager> self(this);
    auto& input = ko::Input::system();
    // Both handlers test the reference before they call, so a signal that arrives once the stage
    // is gone does nothing.
    downToken_ = input.onFingerDown.Connect([self](const ko::Finger& f) {
        if (self) self->OnFingerDown(f);
    });
    upToken_ = input.onFingerUp.Connect([self](const ko::Finger& f) {
        if (self) self->OnFingerUp(f);
    });
    if (chatPoint)
        dots_ = ko::tween::TypeText(*chatPoint, ". . .", 1.5f).SetEase(ko::Ease::Linear).SetLoops(-1);
}

void SeccretMessageStageManager::OnDestroy() {
    // During shutdown the engine may already be gone, and the input system must not be asked for
    // then.
    if (ko::Engine::Exists()) {
        auto& input = ko::Input::system();
        input.onFingerDown.Disconnect(downToken_);
        input.onFingerUp.Disconnect(upToken_);
    }
    CCStageManager::OnDestroy();
    // Another stage may have put itself here in its own Awake; its pointer must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

// --- the simulator's announcements ------------------------------------------------------------

void SeccretMessageStageManager::OnGameStart() {
    CCStageManager::OnGameStart();
    // Presses before this point were dropped, so a finger already resting on the screen has to
    // lift and press again to start talking.
    gameStart = true;
}

void SeccretMessageStageManager::OnTimeOver() {
    if (seccretMessageNpc) seccretMessageNpc->OnTimeOver();
    gameStart = false;
    CCStageManager::OnTimeOver();
    DecideMatch(false, OutcomeCause::TimeUp);
}

void SeccretMessageStageManager::OnStageComplete(bool isWin) {
    gameStart = false;
    // Whoever decided (the message, the guard, the HUD's clock), the guard stands still.
    if (seccretMessageNpc) seccretMessageNpc->OnTimeOver();
    CCStageManager::OnStageComplete(isWin);
    // Delivered: the whispering stops (a finger still down can no longer end it).
    if (isWin && isChat) {
        isChat = false;
        if (talkUINode) talkUINode->SetActive(false);
        if (playerAnimator) playerAnimator->SetBool("Talk", false);
    }
}

// --- talking -----------------------------------------------------------------------------------

void SeccretMessageStageManager::OnFingerDown(const ko::Finger& /*finger*/) {
    if (!gameStart) return;
    if (playerAnimator && !playerAnimator->GetBool("Talk")) playerAnimator->SetBool("Talk", true);
    if (talkUINode) talkUINode->SetActive(true);
    isChat = true;
}

// Fingers are not told apart: with two down, lifting either one stops the talking until the next
// press.
void SeccretMessageStageManager::OnFingerUp(const ko::Finger& /*finger*/) {
    if (!gameStart) return;
    if (playerAnimator && playerAnimator->GetBool("Talk")) playerAnimator->SetBool("Talk", false);
    if (talkUINode) talkUINode->SetActive(false);
    isChat = false;
}

void SeccretMessageStageManager::Update() {
    if (!isChat || !gameStart) return;
    if (chatProgress <= 1) chatProgress += ko::Time::deltaTime() * progressSpeed;
    // Clamped before deciding, so the HUD reads exactly 1, not a last step's 1.002. Once
    // OnStageComplete clears gameStart, the test at the top stops further decisions.
    if (chatProgress >= 1) {
        chatProgress = 1;
        DecideMatch(true, OutcomeCause::Finished);
    }
}

// --- being seen ----------------------------------------------------------------------------------

void SeccretMessageStageManager::OnCheckNpcFire() {
    // Each call that passes this test schedules its own KillPlayer, so the caller must report a
    // sighting only once. gameStart stays open during the delay.
    if (!gameStart) return;
    if (seccretMessageNpc) seccretMessageNpc->NpcOnFire();
    if (shot) shot->Alarm();
    // A player who keeps talking may still finish the message before the shot.
    Invoke("KillPlayer", kShotDelay, [this] { KillPlayer(); });
}

void SeccretMessageStageManager::KillPlayer() {
    if (MatchDecided()) return;  // delivered in time, or out of time: nobody is shot
    if (talkUINode) talkUINode->SetActive(false);
    // Cleared ahead of the decision, so Update adds no more progress for a player who has been
    // shot.
    isChat = false;
    if (VibrateController::instance) VibrateController::instance->ContinuousVibrate(0.5f, 2);
    if (shot) shot->Fire();
    // The neighbour falls too, though only the player's talking was checked.
    for (auto* who : {playerAnimator.get(), otherPlayerAnimator.get()})
        if (who) who->SetBool("Dead", true);
    if (seccretMessageNpc && seccretMessageNpc->animator) seccretMessageNpc->animator->SetBool("Fire", false);
    DecideMatch(false, OutcomeCause::HeardByGuard);
}
