/*
 * Keeps the runner's health and settles what it touches on the track, told apart by tag. A health
 * pick-up adds, a harmful one takes away and may end the run, and the end line stops the running
 * and announces it on the event bus. Whatever was touched is switched off, so it cannot count
 * twice.
 */
#include "modes/boss_fight/boss_fight_player_logic.h"

#include <algorithm>

#include "core/event_center.h"
#include "modes/boss_fight/boss_fight_events.h"
#include "modes/boss_fight/boss_fight_hit_fx.h"
#include "modes/boss_fight/boss_fight_stage_manager.h"
#include "modes/scene_kit/scene_sound.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/physics/collider.h"
#include "services/haptics/vibrate_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

using scene_kit::PlaySound;

void BossFightPlayerLogic::Awake() {
    CCPlayerLogic::Awake();
    HP = InitHP;
}

void BossFightPlayerLogic::OnTriggerEnter(ko::Collider& other) {
    ko::GameObject& hit = other.gameObject();
    if (hit.CompareTag(kAddTag)) {
        boss_fight_fx::PickUpBurst(hit.transform().position(), true);
        hit.SetActive(false);
        HP = std::min(HP + AddHP, kMaxHP);
        PlaySound(ko::sounds::kBeepGo);
        if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
    } else if (hit.CompareTag(kMinusTag)) {
        boss_fight_fx::PickUpBurst(hit.transform().position(), false);
        hit.SetActive(false);
        // Stops at zero, which the knock-out test below compares with exactly: with 10 left and a
        // loss of 20, health becomes 0, not -10.
        HP = std::max(HP - MinusHP, 0);
        PlaySound(ko::sounds::kLose);
        if (HP == 0) {
            DoAnimation("Falldown", true);
            if (BossFightStageManager::instance) BossFightStageManager::instance->LoseOnTrack();
        }
        if (VibrateController::instance) VibrateController::instance->ContinuousVibrate(0.5f, 3);
    } else if (hit.CompareTag(kEndLineTag)) {
        hit.SetActive(false);
        // Cleared before the broadcast, so listeners to the end of the run already find the stage
        // no longer running.
        if (BossFightStageManager::instance) BossFightStageManager::instance->isRunning = false;
        EventCenter::Broadcast(eGameEvent_Mode10EndRun);
    }
}
