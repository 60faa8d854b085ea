/*
 * Projects the target's point to the screen each frame, after the Updates have moved things; a
 * point behind the camera leaves the widget where it was.
 */
#include "modes/secret_message/secret_message_bubble.h"

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

void SecretMessageBubble::LateUpdate() {
    ko::Camera* camera = ko::Camera::main();
    auto* rect = GetComponent<ko::RectTransform>();
    if (!camera || !rect || !target) return;
    ko::Vector3 screen = camera->WorldToScreenPoint(target->position() + offset);
    if (screen.z > 0) rect->SetScreenPosition({screen.x, screen.y});
}
