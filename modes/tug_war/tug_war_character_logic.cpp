/*
 * Carries a puller from the rope into the water. Trigger volumes drive it: the edge tag releases
 * the body to physics and calls the subclass's Drop(), and the water tag stops the body and hides
 * the figure. Two one-way flags let each stage run once per character. Jump() is a separate way
 * off the rope for the losing side, and reads the stage manager's shared random source.
 */
#include "modes/tug_war/tug_war_character_logic.h"

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "match/chat_line.h"
#include "match/chat_message_args.h"
#include "modes/scene_kit/scene_sound.h"
#include "modes/tug_war/tug_war_splash.h"
#include "modes/tug_war/tug_war_stage_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/physics/collider.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/player_hud.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

using scene_kit::PlaySound;

void TugWarCharacterLogic::Awake() {
    if (!animator) animator = gameObject().GetComponentInChildren<ko::Animator>();
    if (!rigidbody) rigidbody = GetComponent<ko::Rigidbody>();
}

void TugWarCharacterLogic::StartGame() {
    if (animator) animator->speed = 1;
}

void TugWarCharacterLogic::AnnounceFall() const {
    // Without a participant there is nobody to announce, so the haptic is skipped too.
    if (!playerInfo) return;
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
    if (playerInfo->isMine) return;  // the match's outcome says it about the player
    EventCenter::Broadcast(EGameEvent::eGameEvent_ReceiveNewChatMsg,
                           ChatMessageArgs(ChatLineAbout("Common_Fail", *playerInfo)));
}

void TugWarCharacterLogic::OnTriggerEnter(ko::Collider& other) {
    if (other.gameObject().CompareTag(kEdgeTag)) {
        FallOffEdge();
    } else if (other.gameObject().CompareTag(kWaterTag)) {
        SinkInWater();
    }
}

void TugWarCharacterLogic::FallOffEdge() {
    if (fell_) return;  // the edge's far side is not a second fall
    // Set before Drop() runs, so another edge contact cannot report the same participant twice.
    fell_ = true;
    ko::Vector3 carried;
    if (TugWarStageManager* stage = TugWarStageManager::instance) {
        // It keeps the rope's way for a moment, so it tumbles into the gap, not straight down.
        float dz = stage->resultPos.z > 0 ? 1.0f : -1.0f;
        // With resultSpeed 4 and resultPos.z above 0 this is (0, 1.5, 2); a z of exactly 0 counts
        // as the negative direction. Without a stage the character drops from rest.
        carried = {0, 1.5f, dz * stage->resultSpeed * 0.5f};
    }
    // Detached with its world position kept, so the body no longer moves with its former parent
    // while it falls.
    transform().SetParent(nullptr, true);
    if (rigidbody) {
        rigidbody->isKinematic = false;
        rigidbody->useGravity = true;
        rigidbody->SetVelocity(carried);
    }
    if (animator) {
        animator->speed = 1;
        animator->Play("Fall");
    }
    PlaySound(ko::sounds::kWhoosh);
    Drop();
}

void TugWarCharacterLogic::SinkInWater() {
    // Does not depend on fell_, so a character that reaches the water without touching the edge
    // volume still sinks.
    if (inWater_) return;
    inWater_ = true;
    if (rigidbody) {
        rigidbody->useGravity = false;
        rigidbody->SetVelocity(ko::Vector3::zero());
        rigidbody->isKinematic = true;
    }
    for (auto* mesh :
         {&skinnedMeshRenderer1, &skinnedMeshRenderer2, &skinnedMeshRenderer3, &skinnedMeshRenderer4})
        if (*mesh) (*mesh)->SetEnabled(false);
    // The bean figure has more parts than the four named ones: all of it goes under.
    for (auto* mesh : gameObject().GetComponentsInChildren<ko::MeshRenderer>()) mesh->SetEnabled(false);
    // Its name bar goes with it.
    for (auto* bar : ko::GameObject::FindObjectsOfType<PlayerHud>())
        if (bar->target.get() == &transform()) bar->gameObject().SetActive(false);
    tug_war_splash::At(transform().position());
    PlaySound(ko::sounds::kThud);
}

void TugWarCharacterLogic::Jump(bool isWin) {
    TugWarStageManager* stage = TugWarStageManager::instance;
    if (!playerInfo || !stage) return;
    // isWin is seen from team One: true sends team Two leaping, false team One.
    PlayerTeam losing = isWin ? PlayerTeam::Two : PlayerTeam::One;
    if (playerInfo->team != losing) return;
    // SinkInWater() disables this renderer, so a character already under water stays there.
    if (!skinnedMeshRenderer1 || !skinnedMeshRenderer1->enabled()) return;
    // A draw of 0 gives -1 and a draw of 1 gives 1, so the leap goes to either side of the rope;
    // for 1 the force is (300, 300, 0).
    float x = static_cast<float>(2 * stage->rand.Next(0, 2) - 1);
    if (rigidbody) {
        rigidbody->isKinematic = false;
        rigidbody->useGravity = true;
        rigidbody->AddForce((ko::Vector3::up() + ko::Vector3::right() * x) * 300.0f);
    }
    transform().SetRotation(ko::Quaternion::LookRotation(ko::Vector3::right() * x, ko::Vector3::up()));
    transform().SetParent(nullptr, true);
    if (animator) animator->Play("Fall");
}
