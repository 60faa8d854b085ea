/*
 * Plays the capture in two steps that the caller starts separately, Alarm first and then Fire.
 * References are tested before use, so a scene without a clip or a mark loses that one effect and
 * the rest still plays.
 */
#include "modes/secret_message/secret_message_shot.h"

#include "platform/tween/tweens.h"

void SecretMessageShot::Alarm() {
    if (cone && alertConeMaterial) cone->material = alertConeMaterial;
    if (audioSource && alarmClip) audioSource->PlayOneShot(alarmClip);
    if (alarmMark) {
        ko::Transform& t = alarmMark->transform();
        alarmMark->SetActive(true);
        // Starts near zero so that the tween has something to grow from.
        t.SetLocalScale({0.01f, 0.01f, 0.01f});
        ko::tween::Scale(t, ko::Vector3::one(), 0.25f).SetEase(ko::Ease::OutQuad);
    }
}

void SecretMessageShot::Fire() {
    // Set before the early return below, so fired() turns true even when there is no muzzle or
    // target to draw between.
    fired_ = true;
    if (audioSource && shotClip) audioSource->PlayOneShot(shotClip);
    if (!muzzle || !target) return;
    ko::Vector3 from = muzzle->position(), to = target->position();
    if (tracer) {
        tracer->SetEnabled(true);
        tracer->SetPositions({from, to});
        Invoke("HideTracer", 0.15f, [this] {
            if (tracer) tracer->SetEnabled(false);
        });
    }
    if (puff) {
        puff->transform().SetPosition(to);
        puff->Emit(14);
    }
}
