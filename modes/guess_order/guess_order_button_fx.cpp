/*
 * Swaps the cap's material and plays a sound on a tap, while Update runs the shake as a countdown.
 * Once set, wrong_ is never cleared.
 */
#include "modes/guess_order/guess_order_button_fx.h"

#include <cmath>

#include "platform/engine/time.h"

namespace {

constexpr float kShakeSeconds = 0.45f;
constexpr float kShakeAmplitude = 0.06f;
constexpr float kShakeHz = 22.0f;

}  // namespace

void GuessOrderButtonFx::Awake() {
    restPosition_ = transform().localPosition();
}

void GuessOrderButtonFx::SetCap(const ko::MaterialPtr& material) {
    if (cap && material) cap->material = material;
}

void GuessOrderButtonFx::Right() {
    SetCap(litMaterial);
    if (audioSource && tone) audioSource->PlayOneShot(tone);
    // A second right tap restarts the wait, so the earlier Dim cannot cut the light short.
    CancelInvoke("Dim");
    Invoke("Dim", litSeconds, [this] {
        if (!wrong_) SetCap(restMaterial);
    });
}

void GuessOrderButtonFx::Wrong() {
    wrong_ = true;
    CancelInvoke("Dim");
    SetCap(wrongMaterial);
    if (audioSource && buzz) audioSource->PlayOneShot(buzz);
    shakeLeft_ = kShakeSeconds;
}

void GuessOrderButtonFx::Update() {
    if (shakeLeft_ <= 0) return;
    shakeLeft_ -= ko::Time::deltaTime();
    float fade = std::max(0.0f, shakeLeft_ / kShakeSeconds);
    // 22 Hz over 0.45 seconds makes about 9.9 swings, while fade shrinks them linearly from 0.06
    // to 0.
    float t = (kShakeSeconds - shakeLeft_) * kShakeHz * 2.0f * 3.14159265f;
    transform().SetLocalPosition(restPosition_ + ko::Vector3(std::sin(t) * kShakeAmplitude * fade, 0, 0));
    if (shakeLeft_ <= 0) transform().SetLocalPosition(restPosition_);
}
