// The camera and its four viewpoints: a wide shot while the lobby fills, closer while waiting
// for the start, behind the front row during the quiz, and in front of the local player for
// the win.
#include <string>

#include "modes/text_or_die/text_or_die_parts.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace text_or_die_content {

namespace {

// A viewpoint at `at`, turned `yaw` degrees round and tilted `pitch` degrees down.
ko::Transform& Viewpoint(const std::string& name, ko::Vector3 at, float pitch, float yaw = 0) {
    ko::GameObject& point = ko::GameObject::Create(name);
    point.transform().SetPosition(at);
    point.transform().SetEulerAngles({pitch, yaw, 0});
    return point.transform();
}

}  // namespace

void BuildCameraRig(TextOrDieStageManager& stage) {
    stage.cameraInitPoint = &Viewpoint("CameraInitPoint", {0, 24, -26}, 42);
    stage.cameraWaitingPoint = &Viewpoint("CameraWaitingPoint", {0, 9, -13}, 24);
    // The quiz view keeps the whole crowd in the upper half, clear of the quiz card below.
    stage.cameraGameStartPoint = &Viewpoint("CameraGameStartPoint", {0, 16, -20}, 40.5f);
    stage.cameraVictroyShowPoint =
        &Viewpoint("CameraVictroyShowPoint", {0.6f, kPlatformTop + 1.5f, -3.4f}, 8, -8);

    ko::GameObject& eye = ko::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<ko::Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 200;
    eye.transform().SetPosition(stage.cameraInitPoint->position());
    eye.transform().SetRotation(stage.cameraInitPoint->rotation());
    stage.cameraMotion = &eye.AddComponent<CameraMotionController>();

    // Soft sun from behind the camera's left shoulder, so the faces turned to it are lit.
    ko::GameObject& sun = ko::GameObject::Create("Directional Light");
    sun.transform().SetRotation(ko::Quaternion::LookRotation({0.35f, -0.8f, 0.55f}));
    auto& light = sun.AddComponent<ko::Light>();
    light.intensity = 0.9f;
}

}  // namespace text_or_die_content
