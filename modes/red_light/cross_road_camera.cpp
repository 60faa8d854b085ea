#include "modes/red_light/cross_road_camera.h"

#include <cmath>

#include "modes/red_light/player_logic.h"

ko::Vector3 CrossRoadCamera::ViewPointFor(ko::Vector3 runner) const {
    return {runner.x + offset.x, runner.y + offset.y, runner.z * sideFollow + offset.z};
}

void CrossRoadCamera::Start() {
    transform().SetEulerAngles({pitch, 90, 0});
}

void CrossRoadCamera::LateUpdate() {
    if (!target) {
        auto* runner = ko::GameObject::FindObjectOfType<PlayerLogic>();
        if (!runner) return;
        target = &runner->transform();
    }
    ko::Vector3 goal = ViewPointFor(target->position());
    goal.y = offset.y;  // a hop or a fall does not shake the view
    if (!snapped_) {
        // The first sight of the runner: cut to it rather than swoop across the field.
        transform().SetPosition(goal);
        snapped_ = true;
        return;
    }
    float t = 1.0f - std::exp(-sharpness * ko::Time::deltaTime());
    transform().SetPosition(ko::Vector3::Lerp(transform().position(), goal, t));
}
