/*
 * Keeps the camera at a fixed offset from its target. CaculateOffset must run again whenever
 * either is placed directly, as OpenTable does, or LateUpdate would ease back to the old spacing.
 */
#include "modes/candy/fixed_follow_camera.h"

#include "modes/candy/candy_stage_manager.h"

void FixedFollowCamera::Start() {
    startPosition = transform().position();
    CaculateOffset();
}

void FixedFollowCamera::CaculateOffset() {
    if (target) offset = transform().position() - target->position();
}

void FixedFollowCamera::ResetPosition() {
    transform().SetPosition(startPosition);
}

void FixedFollowCamera::LateUpdate() {
    if (!CandyStageManager::instance || !CandyStageManager::instance->fixedFollowCameraEnabled || !target)
        return;
    oldPosition = transform().position();
    ko::Vector3 goal = target->position() + offset;
    ko::Vector3 p = oldPosition;
    float dt = ko::Time::deltaTime();
    // SmoothDamp carries its speed from frame to frame, so each axis needs its own velocity field.
    if (!freazeX) p.x = ko::mathf::SmoothDamp(p.x, goal.x, xVelocity, smoothTime, dt);
    if (!freazeY) p.y = ko::mathf::SmoothDamp(p.y, goal.y, yVelocity, smoothTime, dt);
    if (!freazeZ) p.z = ko::mathf::SmoothDamp(p.z, goal.z, zVelocity, smoothTime, dt);
    transform().SetPosition(p);
}
