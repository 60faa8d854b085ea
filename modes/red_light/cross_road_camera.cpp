#include "modes/red_light/cross_road_camera.h"

#include <algorithm>
#include <cmath>

#include "modes/red_light/player_logic.h"
#include "platform/render/camera.h"

ko::Vector3 CrossRoadCamera::ViewPointFor(ko::Vector3 runner) const {
    float span = finishX - closeFrom;
    float t = span > 0 ? std::clamp((runner.x - closeFrom) / span, 0.0f, 1.0f) : 0.0f;
    t = t * t * (3 - 2 * t);
    ko::Vector3 o = ko::Vector3::Lerp(offset, finishOffset, t);
    return {runner.x + o.x, runner.y + o.y, runner.z * sideFollow + o.z};
}

float CrossRoadCamera::PitchFor(ko::Vector3 eye) const {
    if (!watched) return pitch;
    const ko::Camera* camera = GetComponent<ko::Camera>();
    float halfFov = (camera ? camera->fieldOfView : 60.0f) * 0.5f * ko::kDeg2Rad;
    // The angle above the view's centre at which a point sits on the top line.
    float room = std::atan((2 * topLine - 1) * std::tan(halfFov)) * ko::kRad2Deg;
    ko::Vector3 to = watched->position() - eye;
    float run = std::sqrt(to.x * to.x + to.z * to.z);
    float above = std::atan2(to.y, std::max(run, 0.01f)) * ko::kRad2Deg;
    return std::clamp(room - above, minPitch, pitch);
}

void CrossRoadCamera::Start() {
    pitchNow_ = pitch;
    transform().SetEulerAngles({pitch, 90, 0});
}

void CrossRoadCamera::LateUpdate() {
    if (!target) {
        auto* runner = ko::GameObject::FindObjectOfType<PlayerLogic>();
        if (!runner) return;
        target = &runner->transform();
    }
    ko::Vector3 goal = ViewPointFor(target->position());
    goal.y =
        ViewPointFor(target->position()).y - target->position().y;  // a hop or a fall does not shake the view
    if (!snapped_) {
        // The first sight of the runner: cut to it rather than swoop across the field.
        transform().SetPosition(goal);
        pitchNow_ = PitchFor(goal);
        transform().SetEulerAngles({pitchNow_, 90, 0});
        snapped_ = true;
        return;
    }
    float t = 1.0f - std::exp(-sharpness * ko::Time::deltaTime());
    transform().SetPosition(ko::Vector3::Lerp(transform().position(), goal, t));
    pitchNow_ += (PitchFor(transform().position()) - pitchNow_) * t;
    transform().SetEulerAngles({pitchNow_, 90, 0});
}
