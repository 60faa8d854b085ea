#pragma once
// Keeps a widget over a point of the 3D scene (the speech bubble over the talker's head).
#include "platform/engine/engine.h"

class SecretMessageBubble : public ko::Component {
public:
    ko::Ref<ko::Transform> target;
    ko::Vector3 offset{0, 2.0f, 0};

    void LateUpdate() override;
};
