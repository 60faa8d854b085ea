/*
 * Passes the layout to the joystick and its stick position back to the images, setting the radius
 * before the positions are read.
 */
#include "platform/ui/joystick_view.h"

namespace ko {

void JoystickView::Awake() {
    if (!joystick) joystick = GetComponent<Joystick>();
    if (!joystick) return;
    Ref<RectTransform> area(GetComponent<RectTransform>());
    joystick->areaSource = [area] { return area ? area->screenRect() : Rect{}; };
}

void JoystickView::LateUpdate() {
    if (!joystick) return;
    if (base) {
        Rect r = base->screenRect();
        // A base without width leaves the previous radius in place.
        if (r.width > 0) joystick->radius = r.width * 0.5f;
        base->SetScreenPosition(joystick->basePosition());
    }
    if (knob) knob->SetScreenPosition(joystick->knobPosition());
}

}  // namespace ko
