#pragma once
// The single entry point for haptic feedback: one pulse, or a short series of soft pulses.
// It honours the player's vibration switch and, on a device without haptic pulses, falls
// back to the plain vibration. It lives from the app's start to its end.
#include "platform/device/haptics_backend.h"
#include "platform/engine/engine.h"

using HapticTypes = ko::HapticTypes;

class VibrateController : public ko::Component {
public:
    // The living controller, or null.
    static inline VibrateController* instance = nullptr;

    // The player's vibration switch: read from the user data on creation, written by the
    // settings buttons.
    bool virateEnabled = true;

    // One pulse of `hapticTypes`.
    void Vibrate(HapticTypes hapticTypes);
    // `virateCount` soft pulses over `duration` seconds, the first at once. Each pulse reads
    // the switch anew, so switching it off silences the rest of the series.
    void ContinuousVibrate(float duration, int virateCount);

    void Awake() override;
    void OnDestroy() override;

private:
    ko::Routine VibrateSeries(float interval, int count);

    bool hapticsSupported = false;
};
