/*
 * Handles the OpenTable event in two phases: OpenTheTable places tables, background and camera at
 * once, then Update slides the curtain until totalTime has passed and broadcasts ShowNeedle once.
 * isEnabled separates the phases and timer is reset for the next opening.
 */
#include "modes/candy/open_table.h"

#include "core/event_center.h"
#include "modes/candy/candy_stage_manager.h"
#include "modes/candy/fixed_follow_camera.h"
#include "platform/render/camera.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void OpenTable::Awake() {
    EventCenter::AddListener(EGameEvent::OpenTable, this, &OpenTable::OpenTheTable);
}

void OpenTable::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::OpenTable, this, &OpenTable::OpenTheTable);
}

void OpenTable::OpenTheTable() {
    isEnabled = true;
    CandyStageManager* stage = CandyStageManager::instance;
    if (!stage) return;
    ko::Camera* camera = ko::Camera::main();
    if (stage->candyTablesTrans && stage->curtanTrans && camera) {
        ko::Vector3 c = stage->curtanTrans->position();
        // With the tables at x and z 0 and the curtain at (3, 2), moving them to (-3, -2) brings a
        // curtain they carry to the origin.
        stage->candyTablesTrans->SetPosition({-c.x, kTablesY, -c.z});
        // Read again, since moving the tables can carry the curtain along.
        ko::Vector3 now = stage->curtanTrans->position();
        camera->transform().SetPosition({now.x, CandyStageManager::CAMERA_Y, now.z});
        if (stage->backGroundTrans) stage->backGroundTrans->SetPosition(stage->candyTablesTrans->position());
        // Measured after both moves and before following is switched on, so the camera holds its
        // new place.
        if (auto* follow = camera->GetComponent<FixedFollowCamera>()) follow->CaculateOffset();
        stage->fixedFollowCameraEnabled = true;
    }
    if (stage->stageRootObj) stage->stageRootObj->SetActive(true);
    if (stage->boxObj) stage->boxObj->SetActive(true);
}

void OpenTable::Update() {
    if (!isEnabled) return;
    CandyStageManager* stage = CandyStageManager::instance;
    float dt = ko::Time::deltaTime();
    if (stage && stage->curtanTrans) stage->curtanTrans->Translate(ko::Vector3(speed * dt, 0, 0));
    timer += dt;
    if (timer < totalTime) return;
    isEnabled = false;
    timer = 0;
    EventCenter::Broadcast(EGameEvent::ShowNeedle);
    if (!stage) return;
    for (const auto& curtain :
         {stage->curtanTrans1, stage->curtanTrans2, stage->curtanTrans3, stage->curtanTrans4})
        if (curtain) curtain->gameObject().SetActive(false);
}
