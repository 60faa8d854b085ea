/*
 * Runs one panel from its setup to its break. Start gives a tempered panel a hidden light and a
 * plain one its debris, then subscribes to the flash event. That event starts a coroutine which
 * lights the panel after a delay set by its row, while a character entering the trigger either
 * marks the panel as used or breaks it.
 */
#include "modes/glass_bridge/bridge_item.h"

#include "core/event_center.h"
#include "modes/glass_bridge/bridge_debris.h"
#include "modes/glass_bridge/cross_bridge_stage_manager.h"
#include "modes/glass_bridge/glass_bridge_events.h"
#include "platform/render/particle_burst.h"
#include "platform/tween/tweens.h"
#include "services/haptics/vibrate_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {
const ko::Vector3 kDebrisDrop{0, -0.3f, 0};
}  // namespace

void BridgeItem::Start() {
    if (auto* stage = CrossBridgeStageManager::instance) transform().SetParent(&stage->transform());
    if (type == GlassType::Tempering) {
        if (ko::GameObject* light = ko::Resources::Instantiate(kLightTemplate)) {
            light->transform().SetPosition(transform().position());
            light->SetActive(false);
            mBridgeLight = light;
        }
    } else if (ko::GameObject* debris = ko::Resources::Instantiate(kDebrisTemplate)) {
        debris->transform().SetPosition(transform().position() + kDebrisDrop);
        mBridgeDebris = debris;
    }
    EventCenter::AddListener(eGameEvent_BridgeLight, this, &BridgeItem::BridgeLight);
    // Lets OnDestroy skip the removal for a panel destroyed before its Start ran.
    listening_ = true;
}

void BridgeItem::OnDestroy() {
    if (listening_) EventCenter::RemoveListener(eGameEvent_BridgeLight, this, &BridgeItem::BridgeLight);
}

void BridgeItem::OnTriggerEnter(ko::Collider& other) {
    // Objects are told apart by name: only a collider whose object has "Character" in its name can
    // mark or break a panel.
    if (other.gameObject().name.find("Character") == std::string::npos) return;
    if (type == GlassType::Tempering)
        isTrigged = true;
    else
        SetIsBroken(true);
}

void BridgeItem::SetIsBroken(bool value) {
    // Setting the same value again does nothing, so the burst, sound and vibration are not
    // repeated.
    if (value == _isBroken) return;
    _isBroken = value;
    if (meshRenderer) meshRenderer->SetEnabled(false);
    if (mBoxCollider) mBoxCollider->SetEnabled(false);
    // With this collider left on, the jumper would go on standing on glass that is no longer
    // drawn.
    if (mStandCollider) mStandCollider->SetEnabled(false);
    if (mBridgeDebris)
        if (auto* debris = mBridgeDebris->GetComponent<BridgeDebris>()) debris->Break();
    if (mAudioSource && breakClip) mAudioSource->PlayOneShot(breakClip);
    // Sparkling shards on top of the big pieces, and a jolt in the hand.
    if (auto* shards = GetComponent<ko::ParticleBurst>()) shards->Emit(60);
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::HeavyImpact);
}

void BridgeItem::BridgeLight() {
    StartCoroutine(StartBridgeLight());
}

ko::Routine BridgeItem::StartBridgeLight() {
    // Row 0 lights at 0.2 s and row 7 at 0.2 + 0.2 * 7 = 1.6 s. The flash length equals the step,
    // so one row goes dark about when the next lights up.
    co_await ko::WaitForSeconds{kFirstFlashDelay + kFlashStep * static_cast<float>(Row())};
    if (mBridgeLight) {
        // It blooms up from a little under its size rather than blinking on.
        mBridgeLight->SetActive(true);
        mBridgeLight->transform().SetLocalScale({0.85f, 0.6f, 0.85f});
        ko::tween::Scale(mBridgeLight->transform(), ko::Vector3::one(), kFlashLength * 0.5f)
            .SetEase(ko::Ease::OutQuad);
    }
    // Plain panels run this coroutine too; having no light, they must stay silent or the ping
    // would come from both sides.
    if (mBridgeLight && mAudioSource && flashClip) mAudioSource->PlayOneShot(flashClip, 0.6f);
    co_await ko::WaitForSeconds{kFlashLength};
    if (mBridgeLight) mBridgeLight->SetActive(false);
}
