// The camera and its viewpoints: a side view of the runner at the start line while the lobby
// fills, behind and above it for the run, over its shoulder at the boss for the fight, and
// beside it, facing the falling boss, for the win.
#include <string>

#include "modes/boss_fight/boss_fight_hit_fx.h"
#include "modes/boss_fight/boss_fight_parts.h"
#include "platform/render/camera.h"

namespace boss_fight_content {

namespace {

ko::Transform& Viewpoint(const std::string& name, ko::Vector3 at, ko::Vector3 lookAt) {
    ko::GameObject& point = ko::GameObject::Create(name);
    point.transform().SetPosition(at);
    point.transform().LookAt(lookAt);
    return point.transform();
}

}  // namespace

void BuildCameraRig(BossFightStageManager& stage) {
    // Far enough back that the runner stays small between the health bars, with the rows of
    // pick-ups ahead in view.
    stage.GameStartPoint = &Viewpoint("GameStartPoint", {0, 5.0f, -8.5f}, {0, 0, 8});
    // High behind the runner, over the end line's arch: the runner and the whole boss in the
    // upper half, above the health bars.
    stage.FightStartPoint =
        &Viewpoint("FightStartPoint", {3.0f, 8.0f, kFightPos.z - 12.0f}, {0, -3.0f, kBossPos.z});
    // Low beside the runner, facing the boss: the winner in front on the left, the boss going
    // down on its podium in the middle of the picture.
    stage.VictoryPoint =
        &Viewpoint("VictoryPoint", {7.0f, 3.5f, kFightPos.z - 7.5f}, {-0.5f, 1.5f, kBossPos.z - 0.4f});

    ko::GameObject& eye = ko::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<ko::Camera>();
    camera.fieldOfView = 58;
    camera.farClipPlane = 200;
    // While the lobby fills: the runner at the start, the runway and the boss far ahead.
    eye.transform().SetPosition({2.2f, 2.6f, -4.6f});
    eye.transform().LookAt({0, 1.3f, 3});
    stage.cameraMotion = &eye.AddComponent<CameraMotionController>();
    eye.AddComponent<boss_fight_fx::CameraShake>();
}

}  // namespace boss_fight_content
