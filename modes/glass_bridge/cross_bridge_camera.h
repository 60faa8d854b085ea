#pragma once
// The glass bridge camera. While the lobby fills it holds a view along the bridge from behind
// the crowd; with the countdown it rises over the bridge and looks down on it, so every row
// is as big as the next when the safe panels flash; then it eases down behind and above the
// local jumper, three rows ahead in view, and follows it along the bridge. When the jumper
// drops it stays up and watches the fall.
#include "platform/engine/engine.h"

class CrossBridgeCamera : public ko::Component {
public:
    ko::Ref<ko::Transform> target;  // empty: the local jumper, once it exists
    // The whole bridge between the tip and the jump buttons.
    ko::Vector3 overviewPosition{0, 24.0f, -10.0f};
    ko::Vector3 overviewLookAt{0, 10.52f, 20.0f};
    // Over the bridge, looking down on every row alike, for the start flash.
    ko::Vector3 flashPosition{0, 56.0f, 18.0f};
    ko::Vector3 flashLookAt{0, 10.0f, 19.2f};
    float riseSharpness = 3.0f;  // per second, for the rise to the flash view
    // The jumper just above the buttons, the next three rows above it.
    // High enough that the crowd waiting on the platform stays under the picture.
    ko::Vector3 offset{0, 8.0f, -6.5f};  // from the jumper's feet
    float lookAhead = 1.8f;              // looks at a point this far ahead of the jumper
    float sideFollow = 0.5f;             // share of the jumper's sideways offset it takes
    float holdAfterStart = 2.2f;         // seconds of overview once the match has started
    float sharpness = 3.5f;              // per second; higher follows more tightly

    bool following() const { return following_; }
    // Where the camera wants to be, and what it looks at, for a jumper standing at `feet`.
    ko::Vector3 ViewPointFor(ko::Vector3 feet) const;
    ko::Vector3 LookPointFor(ko::Vector3 feet) const;

    void OnGameStart();
    void OnCountdown(int seconds);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    double startedAt_ = -1;
    bool rising_ = false;
    bool following_ = false;
    float lastHeight_ = 10;
};
