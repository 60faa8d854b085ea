/*
 * Starts two parallel tweens with the same duration and easing, one for position and one for
 * rotation; the completion callback hangs on the rotation alone.
 */
#include "core/camera_motion_controller.h"

#include <utility>

#include "platform/tween/transform_tweens.h"

void CameraMotionController::DoMotion(ko::Transform& to, float duration,
                                      std::function<void()> onCompleteCallback) {
    ko::tween::Move(transform(), to.position(), duration).SetEase(ko::Ease::InQuad);
    ko::Tween turn = ko::tween::Rotate(transform(), to.eulerAngles(), duration).SetEase(ko::Ease::InQuad);
    if (onCompleteCallback) turn.OnComplete(std::move(onCompleteCallback));
}
