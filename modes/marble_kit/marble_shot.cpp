/*
 * Converts between swipes and shots with plain arithmetic and no stored state, so an aim display
 * and the shot itself can agree.
 */
#include "modes/marble_kit/marble_shot.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMinPower = 0.1f;
constexpr float kMaxPower = 1.0f;

}  // namespace

MarbleShot SwipeToShot(ko::Vector2 start, ko::Vector2 end, float screenHeight) {
    ko::Vector2 d = end - start;
    float h = std::max(1.0f, screenHeight);
    // A 270 pixel swipe on a 1080 pixel screen gives 540 / 1080 = 0.5, hence a power of 0.1 + 0.9
    // * 0.5 = 0.55.
    float factor = ko::mathf::Clamp01(2.0f * d.magnitude() / h);
    MarbleShot shot;
    shot.power = kMinPower + (kMaxPower - kMinPower) * factor;
    float len = d.magnitude();
    float angle = 0;
    if (len > 0) angle = std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) * ko::kRad2Deg;
    // acos yields only 0 to 180 degrees, so the side comes from comparing x.
    shot.angle2D = end.x < start.x ? -angle : angle;
    return shot;
}

ko::Vector2 SwipeForShot(const MarbleShot& shot, float screenHeight) {
    float factor = ko::mathf::Clamp01((shot.power - kMinPower) / (kMaxPower - kMinPower));
    float len = factor * std::max(1.0f, screenHeight) * 0.5f;
    float a = shot.angle2D * ko::kDeg2Rad;
    return {std::sin(a) * len, std::cos(a) * len};
}

ko::Vector3 ShotDirection(float angle2D) {
    return ko::Quaternion::Euler(0, angle2D, 0) * ko::Vector3::right();
}
