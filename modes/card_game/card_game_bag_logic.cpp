/*
 * Carries a throw from the player's card to the others. The player's card detects the floor
 * trigger, stops, plays its landing effects and broadcasts isWin; cards not marked isPlayer answer
 * in BagShock. isWin must therefore be set before the card lands.
 */
#include "modes/card_game/card_game_bag_logic.h"

#include "core/event_center.h"
#include "modes/card_game/card_game_events.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/resources.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_burst.h"
#include "services/haptics/vibrate_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void CardGameBagLogic::Awake() {
    EventCenter::AddListener(eGameEvent_Mode6BagShock, this, &CardGameBagLogic::BagShock);
}

void CardGameBagLogic::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode6BagShock, this, &CardGameBagLogic::BagShock);
}

void CardGameBagLogic::OnTriggerEnter(ko::Collider& other) {
    if (!isPlayer || other.gameObject().tag != kFloorTag || !rigidBody) return;
    // Both are needed: zero velocity ends the fall, and gravity left on would start it again.
    rigidBody->SetVelocity(ko::Vector3::zero());
    rigidBody->useGravity = false;
    if (animator) {
        animator->SetEnabled(true);
        animator->speed = 1;
        animator->Play("Shock", 0);
    }
    if (auto* audio = GetComponent<ko::AudioSource>())
        if (auto clip = ko::Resources::Load<ko::AudioClip>(std::string(ko::sounds::kThud)))
            audio->PlayOneShot(clip);
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::HeavyImpact);
    if (auto* dust = GetComponent<ko::ParticleBurst>()) dust->Emit(30);
    EventCenter::Broadcast(eGameEvent_Mode6BagShock, isWin);
    // Only the height is set, so the card rests at the same level however deep it was when the
    // trigger fired.
    ko::Vector3 at = transform().position();
    transform().SetPosition({at.x, kLandedY, at.z});
}

void CardGameBagLogic::BagShock(bool win) {
    // The broadcast also reaches the card that sent it, which is already playing its own landing.
    if (isPlayer || !animator) return;
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    animator->speed = 1;
    // The flag tells the thrower's result, so a true value means this card was beaten, and only
    // then does confetti follow.
    animator->Play(win ? "Shock_Succeed" : "Shock_Fail", 0);
    if (auto* burst = GetComponent<ko::ParticleBurst>(); burst && win) burst->Emit(60);
}
