/*
 * Runs the boss fight from the runner's spawn to the verdict, with three flags as its state:
 * isRunning for the track, isToFinalPos for the walk after the end line, isFighting for the
 * exchange of blows. Update moves the runner in the first two; input steers in the first and
 * strikes in the last. Camera motions come before the run and the fight, and their callbacks raise
 * isRunning and isFighting. Strikes lower both health counts here, and DecideMatch is called once
 * a strike brings one to zero or below.
 */
#include "modes/boss_fight/boss_fight_stage_manager.h"

#include <algorithm>

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "modes/boss_fight/boss_fight_events.h"
#include "modes/boss_fight/boss_fight_hit_fx.h"
#include "modes/scene_kit/scene_sound.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/format.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kMotionSeconds = 0.5f;
constexpr float kArrived = 0.01f;
constexpr int kStrike = 10;

using scene_kit::PlaySound;

void Animate(CCBasePlayerLogic* logic, const char* state) {
    if (logic) logic->DoAnimation(state, true);
}

}  // namespace

void BossFightStageManager::Awake() {
    CCStageManager::Awake();
    instance = this;
    EventCenter::AddListener(eGameEvent_Mode10BeatPlayer, this, &BossFightStageManager::BeatPlayer);
    EventCenter::AddListener(eGameEvent_Mode10BeatBoss, this, &BossFightStageManager::BeatBoss);
    // Mode10EndRun starts the walk to the fighting place; Mode10StartFight is broadcast later,
    // from RealStartFight, once that walk and the camera motion are done.
    EventCenter::AddListener(eGameEvent_Mode10EndRun, this, &BossFightStageManager::StartFight);
}

void BossFightStageManager::OnDestroy() {
    CCStageManager::OnDestroy();
    // Cleared only while it still points here, so a manager that has already taken over in its own
    // Awake keeps its place.
    if (instance == this) instance = nullptr;
    EventCenter::RemoveListener(eGameEvent_Mode10BeatPlayer, this, &BossFightStageManager::BeatPlayer);
    EventCenter::RemoveListener(eGameEvent_Mode10BeatBoss, this, &BossFightStageManager::BeatBoss);
    EventCenter::RemoveListener(eGameEvent_Mode10EndRun, this, &BossFightStageManager::StartFight);
}

void BossFightStageManager::OnEnable() {
    // inputConnected_ keeps repeated enabling from connecting twice, which would overwrite the
    // tokens and leave the first pair of handlers with no way to be disconnected.
    if (inputConnected_ || !ko::Engine::Exists()) return;
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    gestureToken_ = input.onGesture.Connect([this](const ko::Gesture& g) { OnGesture(g); });
    fingerToken_ = input.onFingerDown.Connect([this](const ko::Finger& f) { OnFingerDown(f); });
    inputConnected_ = true;
}

void BossFightStageManager::OnDisable() {
    if (!inputConnected_ || !ko::Engine::Exists()) return;
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    input.onGesture.Disconnect(gestureToken_);
    input.onFingerDown.Disconnect(fingerToken_);
    inputConnected_ = false;
}

void BossFightStageManager::OnNewPlayerJoined(PlayerInfo* pInfo) {
    if (!pInfo || !pInfo->isMine) return;
    ko::GameObject* obj = ko::Resources::Instantiate(kPlayerTemplate);
    if (!obj) return;
    playerObj = obj;
    bossFightPlayerLogic = obj->GetComponentInChildren<BossFightPlayerLogic>();
    obj->name = ko::Format("Character_{0}_{1}", pInfo->id, pInfo->nickName);
    obj->transform().SetPosition(respawnPoint ? respawnPoint->position() : ko::Vector3::zero());
    obj->transform().SetRotation(ko::Quaternion::identity());
    if (bossFightPlayerLogic) {
        bossFightPlayerLogic->playerInfo = pInfo;
        bossFightPlayerLogic->gameMode =
            FakePlayerManager::Instance ? FakePlayerManager::Instance->mode : GameMode::BossFight;
    }
}

void BossFightStageManager::OnGameStart() {
    if (!playerObj) return;
    destPosX = playerObj->transform().position().x;
    // Offset from the runner to the camera's start point, taken while the runner stands still, so
    // LateUpdate carries on from where the motion ends without a jump in height or depth.
    if (GameStartPoint) cameraOffSet = GameStartPoint->position() - playerObj->transform().position();
    if (cameraMotion && GameStartPoint) {
        cameraMotion->DoMotion(*GameStartPoint, kMotionSeconds, [this] { RealStartGame(); });
    } else {
        RealStartGame();
    }
}

void BossFightStageManager::RealStartGame() {
    isRunning = true;
    Animate(bossFightPlayerLogic.get(), "Run");
    PlaySound(ko::sounds::kWhistle, 0.8f);
}

void BossFightStageManager::Update() {
    if (isRunning && playerObj) {
        playerObj->transform().Translate(ko::Vector3::forward() * ko::Time::deltaTime() * verticalSpeed);
        // Keys steer like a finger.
        float keys = ko::Engine::Current().GetSystem<ko::InputSystem>().keyboardAxes().x;
        if (keys != 0) Steer(keys * keySteerPixels);
    }
    if (isToFinalPos && playerObj && playerFinalPos) {
        ko::Transform& t = playerObj->transform();
        ko::Vector3 goal = playerFinalPos->position();
        float d = (goal - t.position()).magnitude();
        if (d < kArrived) {
            // Dropped before the camera motion starts, otherwise the following frames would start
            // it again.
            isToFinalPos = false;
            Animate(bossFightPlayerLogic.get(), "Idle");
            if (cameraMotion && FightStartPoint) {
                cameraMotion->DoMotion(*FightStartPoint, kMotionSeconds, [this] { RealStartFight(); });
            } else {
                RealStartFight();
            }
        } else {
            // Dividing by the distance left turns the Lerp fraction into a constant speed: with 2
            // units to go, speed 1 and a 0.02 s frame, the fraction is 0.01 and the step 0.02
            // units. The kArrived branch keeps d away from zero.
            t.SetPosition(ko::Vector3::Lerp(t.position(), goal, ko::Time::deltaTime() * verticalSpeed / d));
        }
    }
}

void BossFightStageManager::LateUpdate() {
    // The camera follows during the run alone; before and after it cameraMotion moves the camera,
    // and following would overwrite that. The camera's x is kept, so steering slides the runner
    // across the picture.
    if (!isRunning || !playerObj) return;
    ko::Camera* camera = ko::Camera::main();
    if (!camera) return;
    ko::Vector3 at = playerObj->transform().position();
    ko::Vector3 eye = camera->transform().position();
    camera->transform().SetPosition({eye.x, at.y + cameraOffSet.y, at.z + cameraOffSet.z});
}

void BossFightStageManager::OnGesture(const ko::Gesture& gesture) {
    if (!isRunning || !playerObj) return;
    float dx = gesture.meanScreenDelta.x;
    if (dx == 0) return;
    Steer(dx);
}

// Sets a clamped sideways target and goes half the way to it at once. From x 0 with
// horizontalSpeed 1, a drag of 0.5 pixels gives a target of 0.5 and a new x of 0.25; 14 pixels
// give a target of 1 and an x of 0.5. Callers check playerObj first.
void BossFightStageManager::Steer(float pixels) {
    ko::Transform& t = playerObj->transform();
    ko::Vector3 p = t.position();
    destPosX = std::clamp(p.x + horizontalSpeed * pixels, -kSideLimit, kSideLimit);
    t.SetPosition({(p.x + destPosX) / 2, p.y, p.z});
}

void BossFightStageManager::OnFingerDown(const ko::Finger& /*finger*/) {
    if (isFighting) BeatBoss();
}

void BossFightStageManager::BeatBoss() {
    if (!isFighting) return;
    Animate(bossFightPlayerLogic.get(), "Beat");
    Animate(bossFightFakePlayerLogic.get(), "Attacked");
    if (bossFightFakePlayerLogic) {
        bossFightFakePlayerLogic->HP -= kStrike;
        HitFeedback(bossFightFakePlayerLogic->gameObject());
    }
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
    if (bossFightFakePlayerLogic && bossFightFakePlayerLogic->HP <= 0) {
        isRunning = false;
        isFighting = false;
        // The victory poses, sound and camera motion follow only if DecideMatch returns true for
        // this win.
        if (!DecideMatch(true, OutcomeCause::Finished)) return;
        Animate(bossFightPlayerLogic.get(), "Victory");
        Animate(bossFightFakePlayerLogic.get(), "Falldown");
        PlaySound(ko::sounds::kThud);
        if (cameraMotion && VictoryPoint) cameraMotion->DoMotion(*VictoryPoint, kMotionSeconds);
    }
}

void BossFightStageManager::BeatPlayer() {
    if (!isFighting || !playerObj || !bossFightPlayerLogic) return;
    Animate(bossFightPlayerLogic.get(), "Attacked");
    Animate(bossFightFakePlayerLogic.get(), "Beat");
    bossFightPlayerLogic->HP -= kStrike;
    HitFeedback(*playerObj);
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::HeavyImpact);
    if (bossFightPlayerLogic->HP <= 0) {
        isRunning = false;
        isFighting = false;
        Animate(bossFightPlayerLogic.get(), "Falldown");
        DecideMatch(false, OutcomeCause::StruckDown);
    }
}

void BossFightStageManager::HitFeedback(ko::GameObject& struck) {
    boss_fight_fx::Flash(struck);
    boss_fight_fx::Shake();
    PlaySound(ko::sounds::kShot, 0.7f);
    PlaySound(ko::sounds::kThud);
}

// Ends the run but does not open the fight: isFighting stays false during the walk, so taps have
// no effect until RealStartFight.
void BossFightStageManager::StartFight() {
    isRunning = false;
    isToFinalPos = true;
    Animate(bossFightPlayerLogic.get(), "Run");  // the walk keeps the run's stride
}

void BossFightStageManager::RealStartFight() {
    // Set before the broadcast, so a listener that strikes at once is not turned away by BeatBoss
    // or BeatPlayer.
    isFighting = true;
    EventCenter::Broadcast(eGameEvent_Mode10StartFight);
}

void BossFightStageManager::LoseOnTrack() {
    isFighting = false;
    isRunning = false;
    DecideMatch(false, OutcomeCause::OutOfStrength);
}

// Running out of time changes nothing in this class: no verdict is given and the flags stay as
// they are.
void BossFightStageManager::OnTimeOver() {}

void BossFightStageManager::OnStageComplete(bool /*isWin*/) {
    // Whoever decided, the fight and the run are over.
    isFighting = false;
    isRunning = false;
}
