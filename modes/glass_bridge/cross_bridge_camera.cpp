/*
 * Moves the camera through three views: the overview set in Awake, the flash view once a countdown
 * or match start sets rising_, and the chase view when holdAfterStart has passed since the start.
 * LateUpdate picks the view each frame and eases position and rotation towards it, so the changes
 * between views are never cuts.
 */
#include "modes/glass_bridge/cross_bridge_camera.h"

#include <algorithm>
#include <cmath>

#include "core/event_center.h"
#include "modes/glass_bridge/cross_bridge_player_logic.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {
constexpr float kStandingHeight = 9.5f;  // below this the jumper is falling: the view stays up
}

void CrossBridgeCamera::Awake() {
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &CrossBridgeCamera::OnGameStart);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartCountdown, this, &CrossBridgeCamera::OnCountdown);
    transform().SetPosition(overviewPosition);
    transform().LookAt(overviewLookAt);
}

void CrossBridgeCamera::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &CrossBridgeCamera::OnGameStart);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartCountdown, this, &CrossBridgeCamera::OnCountdown);
}

void CrossBridgeCamera::OnCountdown(int /*seconds*/) {
    rising_ = true;
}

void CrossBridgeCamera::OnGameStart() {
    startedAt_ = ko::Time::timeAsDouble();
    rising_ = true;  // a match started without a countdown still gets the flash view
}

// With the default values, feet at (2, 10, 5) give a view point of (1, 18, -1.5).
ko::Vector3 CrossBridgeCamera::ViewPointFor(ko::Vector3 feet) const {
    return {feet.x * sideFollow + offset.x, feet.y + offset.y, feet.z + offset.z};
}

ko::Vector3 CrossBridgeCamera::LookPointFor(ko::Vector3 feet) const {
    return {feet.x * sideFollow * 0.6f, feet.y, feet.z + lookAhead};
}

void CrossBridgeCamera::LateUpdate() {
    if (startedAt_ < 0 || ko::Time::timeAsDouble() - startedAt_ < holdAfterStart) {
        if (!rising_) return;
        // The exponential keeps the speed independent of frame rate: at sharpness 3, one 1/30 s
        // step covers 9.5% of the way, the same as two 1/60 s steps of 4.9%.
        float t = 1.0f - std::exp(-riseSharpness * ko::Time::deltaTime());
        ko::Vector3 eye = ko::Vector3::Lerp(transform().position(), flashPosition, t);
        transform().SetPosition(eye);
        // Aimed from the final flash position, not from the moving eye, so the goal rotation stays
        // fixed during the rise.
        ko::Quaternion look = ko::Quaternion::LookRotation(flashLookAt - flashPosition);
        transform().SetRotation(ko::Quaternion::Slerp(transform().rotation(), look, t));
        return;
    }
    if (!target) {
        auto* jumper = CrossBridgePlayerLogic::instance;
        if (!jumper) return;
        target = &jumper->transform();
    }
    ko::Vector3 feet = target->position();
    if (feet.y < kStandingHeight)
        feet.y = lastHeight_;  // watch the fall from the bridge
    else
        lastHeight_ = std::min(feet.y, 10.4f);
    // The 10.4 cap keeps the view from bobbing with each jump: feet at 11 count as 10.4, feet at
    // 9.8 stay 9.8, and feet at 9 reuse the last height. Sideways and forward motion is still
    // followed.
    feet.y = lastHeight_;
    following_ = true;
    float t = 1.0f - std::exp(-sharpness * ko::Time::deltaTime());
    ko::Vector3 eye = ko::Vector3::Lerp(transform().position(), ViewPointFor(feet), t);
    transform().SetPosition(eye);
    ko::Quaternion look = ko::Quaternion::LookRotation(LookPointFor(feet) - eye);
    transform().SetRotation(ko::Quaternion::Slerp(transform().rotation(), look, t));
}
