/*
 * Runs the part of a match that the marble modes share, from loading a marble at the line to the
 * final camera move. DoGameStartProcess hides the shooter and loads the first marble; Launch frees
 * a marble and pushes it, and records it in shotMarbles_ when it counts as a shot. FieldAtRest
 * reads that list, and the delayed check settles the match after the last marble. Once
 * OnStageComplete has set decided_, no new marble is loaded.
 */
#include "modes/marble_kit/marble_stage_base.h"

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "modes/marble_kit/marble_panel.h"
#include "modes/marble_kit/marble_roll.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/format.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kLoadSeconds = 0.3f;
constexpr float kLoadedScale = 0.1f;
constexpr float kSettleLook = 0.5f;  // a marble just shot is never taken for a still one

}  // namespace

void MarbleStageBase::Start() {
    CCStageManager::Start();
    MoveCamera(cameraWaitingPoint, kViewSeconds);
}

void MarbleStageBase::OnNewPlayerJoined(PlayerInfo* pInfo) {
    if (!pInfo || !pInfo->isMine) return;  // only the local player stands at the line
    ko::GameObject* character = ko::Resources::Instantiate(kPlayerTemplate);
    if (!character) return;
    character->name = ko::Format("Character_{0}_{1}", pInfo->id, pInfo->nickName);
    if (respawnPoint) character->transform().SetPosition(respawnPoint->position());
    // With the stage itself unturned, a yaw of 90 degrees faces world +x, the way a straight-up
    // swipe shoots.
    turnTween_ =
        ko::tween::Rotate(character->transform(), transform().eulerAngles() + ko::Vector3{0, 90, 0}, 0.2f);
    MarbleShooterLogic& logic = AttachPlayerLogic(*character);
    logic.playerInfo = pInfo;
    logic.gameMode = FakePlayerManager::Instance ? FakePlayerManager::Instance->mode : GameMode::MarbleGame;
    shooter_ = &logic;
}

void MarbleStageBase::OnStageComplete(bool isWin) {
    CCStageManager::OnStageComplete(isWin);
    // A verdict from elsewhere makes the pending last-marble check pointless; left running, it
    // would still call DecideMatch later.
    if (delayWinChkRunning_) {
        StopCoroutine(delayWinChk_);
        delayWinChkRunning_ = false;
    }
    // Whoever decided (the hole, the last marble, the HUD's clock), play stops and the
    // camera moves once.
    if (decided_) return;
    decided_ = true;
    // No swipe counts any more, so its hint goes too (an idle player never hid it).
    if (MarblePanel* panel = CurrentMarblePanel()) panel->ShowSwipeHint(false);
    MoveCamera(cameraVictroyShowPoint, kResultViewSeconds);
}

void MarbleStageBase::DoGameStartProcess() {
    if (shooter_) shooter_->HideModel();
    LoadNewMarble();
}

void MarbleStageBase::LoadNewMarble() {
    // The slot count drops only after a marble has really been created, so a failed instantiation
    // costs the player nothing.
    if (marbleCountInSlot <= 0 || decided_) return;
    ko::GameObject* marble = marbleTemplate.Instantiate();
    if (!marble) return;
    --marbleCountInSlot;
    curMarble = marble;
    ko::Transform& t = marble->transform();
    t.SetPosition(marbleRespawnPoint);
    t.SetLocalScale(ko::Vector3::one() * kLoadedScale);
    loadTween_ = ko::tween::Scale(t, ko::Vector3::one(), kLoadSeconds);
}

void MarbleStageBase::Launch(ko::GameObject& marble, float strength, float angle2D, bool countsAsShot) {
    ko::Transform& t = marble.transform();
    // Only the loaded marble has a running load tween. Left alive, it would keep overwriting the
    // full scale set on the next line.
    if (&marble == curMarble.get()) loadTween_.Kill();
    t.SetLocalScale(ko::Vector3::one());  // a marble shot while it grows leaves at full size
    t.SetRotation(ko::Quaternion::Euler(0, angle2D, 0));
    if (auto* body = marble.GetComponent<ko::Rigidbody>()) {
        // Must come before AddForce, since forces do not move a kinematic body.
        body->isKinematic = false;
        // The marble's right axis, after the turn above, is the same direction ShotDirection
        // gives. An impulse is divided by mass, so at kMarbleMass of 2 a full-strength shot leaves
        // at maxForce / 2.
        body->AddForce(t.right() * (strength * maxForce), ko::ForceMode::Impulse);
    }
    if (auto* audio = marble.GetComponent<ko::AudioSource>())
        if (auto clip = ko::Resources::Load<ko::AudioClip>(std::string(ko::sounds::kWhoosh)))
            audio->PlayOneShot(clip, 0.3f + 0.6f * strength);
    if (countsAsShot) {
        shotMarbles_.emplace_back(&marble);
        if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::LightImpact);
    }
}

// Without a camera motion or a point, `then` runs at once, so a sequence waiting on the move still
// goes on.
void MarbleStageBase::MoveCamera(const ko::Ref<ko::Transform>& point, float seconds,
                                 std::function<void()> then) {
    if (cameraMotion && point) {
        cameraMotion->DoMotion(*point, seconds, std::move(then));
    } else if (then) {
        then();
    }
}

void MarbleStageBase::StartDelayWinChk() {
    delayWinChkRunning_ = true;
    delayWinChk_ = StartCoroutine(DelayWinChkWhenLastMarble());
}

// Destroyed marbles are skipped, and an empty list counts as at rest. A marble that MarbleRoll
// does not call at rest still passes while its velocity is below `speed`.
bool MarbleStageBase::FieldAtRest(float speed) const {
    for (const auto& marble : shotMarbles_) {
        if (!marble) continue;
        if (auto* roll = marble->GetComponent<MarbleRoll>(); roll && roll->AtRest()) continue;
        auto* body = marble->GetComponent<ko::Rigidbody>();
        if (body && body->velocity().magnitude() >= speed) return false;
    }
    return true;
}

ko::Routine MarbleStageBase::DelayWinChkWhenLastMarble() {
    // The last marble's verdict: 5 s at most, sooner once the field has settled with nothing
    // in the hole (a still field can no longer win).
    const double until = ko::Time::timeAsDouble() + kLastMarbleWait;
    // This first wait gives the marble time to get moving before its stillness is tested.
    co_await ko::WaitForSeconds{kSettleLook};
    while (ko::Time::timeAsDouble() < until && !NothingMoreToCome()) co_await ko::NextFrame{};
    // Cleared before DecideMatch, so that an OnStageComplete reached from there does not try to
    // stop the coroutine it is running in.
    delayWinChkRunning_ = false;
    DecideMatch(false, OutOfMarblesCause());
}
