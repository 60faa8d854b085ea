/*
 * Plays haptic pulses through the engine, singly or from a coroutine that calls the single-pulse
 * method at each step. Awake caches the device's support and the player's switch, which decide
 * whether and how a pulse plays. One object owns the shared pointer, and a later duplicate
 * destroys itself.
 */
#include "services/haptics/vibrate_controller.h"

#include "core/user_data_controller.h"

void VibrateController::Awake() {
    if (instance != nullptr && instance != this) {
        ko::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    ko::GameObject::DontDestroyOnLoad(gameObject());
    hapticsSupported = ko::Haptics::IsSupported();
    virateEnabled = UserDataController::GetVibrate();
}

void VibrateController::OnDestroy() {
    // A duplicate that Awake destroyed also gets here and must not clear the living controller's
    // pointer.
    if (instance != this) return;
    StopAllCoroutines();
    instance = nullptr;
}

void VibrateController::Vibrate(HapticTypes hapticTypes) {
    if (!virateEnabled) return;
    if (hapticsSupported) {
        ko::Haptics::Play(hapticTypes);
    } else {
        ko::Haptics::Vibrate();
    }
}

void VibrateController::ContinuousVibrate(float duration, int virateCount) {
    if (!virateEnabled || virateCount <= 0) return;
    // A duration of 1 and a count of 4 give an interval of 0.25, so the pulses fall at 0, 0.25,
    // 0.5 and 0.75 seconds.
    StartCoroutine(VibrateSeries(duration / static_cast<float>(virateCount), virateCount));
}

ko::Routine VibrateController::VibrateSeries(float interval, int count) {
    for (int i = 0; i < count; ++i) {
        Vibrate(HapticTypes::SoftImpact);
        co_await ko::WaitForSeconds{interval};
    }
}
