/*
 * Restarts the flash on each enabling; a swell still running is killed first, so two never scale
 * one halo.
 */
#include "modes/guess_order/guess_order_lamp.h"

#include "platform/tween/tweens.h"

void GuessOrderLamp::OnEnable() {
    ++flashes_;
    if (audioSource && tone) audioSource->PlayOneShot(tone);
    if (halo) {
        ko::tween::KillTweensOf(*halo);
        halo->SetLocalScale({0.55f, 0.55f, 0.55f});
        ko::tween::Scale(*halo, ko::Vector3::one(), 0.18f).SetEase(ko::Ease::OutQuad);
    }
}
