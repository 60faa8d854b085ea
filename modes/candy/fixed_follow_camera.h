#pragma once
// The close camera over the candy: after every frame it eases towards its target (the plate)
// plus the offset it had when the table opened, on the axes that are not frozen. It runs only
// while the candy stage lets it.
#include "platform/engine/engine.h"

class FixedFollowCamera : public ko::Component {
public:
    ko::Ref<ko::Transform> target;
    bool freazeX = false, freazeY = true, freazeZ = false;
    float smoothTime = 0.3f;
    float xVelocity = 0, yVelocity = 0, zVelocity = 0;
    ko::Vector3 offset, oldPosition, startPosition;

    void CaculateOffset();
    void ResetPosition();

    void Start() override;
    void LateUpdate() override;
};
