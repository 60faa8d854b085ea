#pragma once
// Ties a Joystick to its images: the joystick's touch area follows this object's rectangle,
// its radius is half the base image's width, and every frame the base and knob images are
// placed where the stick is.
#include "platform/engine/engine.h"
#include "platform/input/joystick.h"
#include "platform/ui/rect_transform.h"

namespace ko {

class JoystickView : public Component {
public:
    Ref<Joystick> joystick;  // empty: the one on this object
    Ref<RectTransform> base;
    Ref<RectTransform> knob;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace ko
