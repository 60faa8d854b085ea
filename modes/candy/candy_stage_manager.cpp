/*
 * Takes a match from loading to play. LoadStage clears the old stage, picks the candy level and
 * broadcasts StageStart; the start event then moves the camera and opens the choice, a tap on a
 * tagged candy flies the camera there, and GenerateStage has CandyStageLogic build the candy. The
 * steps are chained through camera callbacks, with fallbacks when no camera motion is set. Two
 * levels are kept apart: lv is the player's saved progress, startLv the candy of this match.
 */
#include "modes/candy/candy_stage_manager.h"

#include <algorithm>

#include "core/event_center.h"
#include "core/game_util.h"
#include "core/user_data_controller.h"
#include "match/fake_player_manager.h"
#include "modes/candy/candy_events.h"
#include "modes/candy/candy_stage_logic.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "services/ads/ads_controller.h"

using ko::SetShown;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// The three levels a newcomer's first matches choose from.
constexpr int kEasyLevels[3] = {1, 2, 8};
// Play counts 0 to 9 get an easy level; from 10 on the general draw stands.
constexpr int kNewcomerMatches = 10;

}  // namespace

void CandyStageManager::Awake() {
    instance = this;
    // Read here because LoadStage, called from Start, broadcasts it.
    lv = UserDataController::GetLv();
    EventCenter::AddListener(EGameEvent::StageComplete, this, &CandyStageManager::OnStageComplete);
    EventCenter::AddListener(EGameEvent::EnterNextStage, this, &CandyStageManager::OnEnterNextStage);
    EventCenter::AddListener(EGameEvent::ShowNeedle, this, &CandyStageManager::ShowNeedle);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &CandyStageManager::StartGame);
}

void CandyStageManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CandyStageManager::OnStageComplete);
    EventCenter::RemoveListener(EGameEvent::EnterNextStage, this, &CandyStageManager::OnEnterNextStage);
    EventCenter::RemoveListener(EGameEvent::ShowNeedle, this, &CandyStageManager::ShowNeedle);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &CandyStageManager::StartGame);
}

void CandyStageManager::OnEnable() {
    downToken_ = ko::Engine::Current().GetSystem<ko::InputSystem>().onFingerDown.Connect(
        [this](const ko::Finger& f) { OnFingerDown(f); });
}

void CandyStageManager::OnDisable() {
    if (ko::Engine::Exists())
        ko::Engine::Current().GetSystem<ko::InputSystem>().onFingerDown.Disconnect(downToken_);
}

void CandyStageManager::Start() {
    LoadStage();
}

// A level found in both lists takes the first one's 1.5; a level in neither gets 1.0.
float CandyStageManager::GetDifficulty(int level) {
    auto in = [level](const std::vector<int>& list) {
        return std::find(list.begin(), list.end(), level) != list.end();
    };
    if (in(GameUtil::Difficulty_1)) return 1.5f;
    if (in(GameUtil::Difficulty_2)) return 2.0f;
    return 1.0f;
}

// startLv has to be settled before the join simulator runs, since the difficulty comes from it.
// StageStart comes last, once the old stage is cleared, and carries lv rather than startLv.
void CandyStageManager::LoadStage() {
    ClearStage();
    PreReloadPlayers();
    startLv = random.Next(1, GameUtil::TotalSceneModelCount);
    if (UserDataController::PlayCount() < kNewcomerMatches) startLv = kEasyLevels[random.Next(0, 3)];
    if (FakePlayerManager::Instance)
        FakePlayerManager::Instance->RunPlayerJoinSimultor(GetDifficulty(startLv));
    EventCenter::Broadcast(EGameEvent::StageStart, lv);
}

void CandyStageManager::ClearStage() {
    SetShown(stageRootObj, false);
    SetShown(boxObj, false);
    SetShown(needleObj, false);
    candyStage = CandyStage::InitGame;
    // Drops a delayed GenerateStage that CameraToCake may have left pending, which would otherwise
    // build a candy on the cleared stage.
    CancelInvoke();
    if (CandyStageLogic::instance) CandyStageLogic::instance->ClearState();
}

// Replaces the old player objects with a fresh set, kept inactive. Without a FakePlayerManager the
// list ends up empty, and a failed instantiation ends it early, so its size may be below
// MaxPlayerCount.
void CandyStageManager::PreReloadPlayers() {
    for (auto& obj : playerObjList)
        if (obj) ko::GameObject::Destroy(*obj);
    playerObjList.clear();
    int count = FakePlayerManager::Instance ? FakePlayerManager::Instance->MaxPlayerCount() : 0;
    for (int i = 0; i < count; ++i) {
        ko::GameObject* obj = ko::Resources::Instantiate(kPlayerTemplate);
        if (!obj) break;
        obj->SetActive(false);
        playerObjList.emplace_back(obj);
    }
}

void CandyStageManager::StartGame() {
    candyStage = CandyStage::InitCandy;
    ClearStage();
    if (cameraMotion && startGamePoint)
        cameraMotion->DoMotion(*startGamePoint, 0.5f, [this] { ChooseCandy(); });
    else
        ChooseCandy();
}

void CandyStageManager::ChooseCandy() {
    chooseCandy = true;
    EventCenter::Broadcast(eGameEvent_Mode1WaitChoose);
}

void CandyStageManager::OnFingerDown(const ko::Finger& finger) {
    if (!chooseCandy) return;
    ko::Camera* camera = ko::Camera::main();
    if (!camera) return;
    // The ray starts at the touch point in front of the camera and points away from the camera's
    // position, so it passes through what the finger covers.
    ko::Vector3 start = finger.GetStartWorldPosition(0.1f);
    ko::Vector3 direction = (start - camera->transform().position()).normalized();
    ko::RaycastHit hit;
    if (!ko::Physics::Raycast(start, direction, hit)) return;
    const ko::Ref<ko::Transform> poses[4] = {cakeCameraPos1, cakeCameraPos2, cakeCameraPos3, cakeCameraPos4};
    const ko::Ref<ko::Transform> curtains[4] = {curtanTrans1, curtanTrans2, curtanTrans3, curtanTrans4};
    // Tags, poses and curtains share one index and must keep the same order: a tap on
    // CandyStageCandy3 gives i = 2, so cakeCameraPos3 and curtanTrans3. A hit with another tag
    // leaves the choice open.
    for (int i = 0; i < 4; ++i) {
        if (hit.tag() != kCandyTags[i]) continue;
        candyCameraPos = poses[i];
        curtanTrans = curtains[i];
        CameraToCake();
        return;
    }
}

void CandyStageManager::CameraToCake() {
    // Closed before the flight starts, so a further tap cannot pick a second candy.
    chooseCandy = false;
    if (cameraMotion && candyCameraPos)
        cameraMotion->DoMotion(*candyCameraPos, 0.5f, [this] { GenerateStage(); });
    else
        Invoke("GenerateStage", 0.5f, [this] { GenerateStage(); });
    EventCenter::Broadcast(eGameEvent_Mode1ChooseComplete);
}

// isGaming opens the judge's handling of touches. The candy built is startLv's, whichever of the
// four was tapped.
void CandyStageManager::GenerateStage() {
    isGaming = true;
    if (CandyStageLogic::instance) {
        CandyStageLogic::instance->CheckTip();
        CandyStageLogic::instance->GenerateStage(startLv);
    }
    EventCenter::Broadcast(EGameEvent::OpenTable);
}

void CandyStageManager::ShowNeedle() {
    SetShown(needleObj, true);
}

// A win raises the level and stores it at once, say from 4 to 5; a loss changes nothing.
void CandyStageManager::OnStageComplete(bool isWin) {
    if (!isWin) return;
    ++lv;
    UserDataController::SetLv(lv);
}

void CandyStageManager::OnEnterNextStage() {
    LoadStage();
    if (AdsController::mInstance) AdsController::mInstance->ShowInterstitialAd();
}
