/*
 * Each LateUpdate feeds the base's on-screen size to the joystick, then moves the base and after
 * it the knob to the positions it reports, since a knob parented to the base inherits its
 * movement.
 */
#include "platform/ui/joystick_view.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace ko {

void JoystickView::Awake() {
    if (!joystick) joystick = GetComponent<Joystick>();
    if (!joystick) return;
    Ref<RectTransform> area(GetComponent<RectTransform>());
    // The rectangle is measured whenever this is called, so the area follows later layout changes.
    joystick->areaSource = [area] { return area ? area->screenRect() : Rect{}; };
}

void JoystickView::LateUpdate() {
    if (!joystick) return;
    // The base's parent is laid out once; the base's frame and the knob's follow from it.
    Transform* baseParent = base ? base->transform().parent() : nullptr;
    if (!baseParent || base->GetComponent<Canvas>()) {
        if (base) {
            Rect r = base->screenRect();
            if (r.width > 0) joystick->radius = r.width * 0.5f;
            base->SetScreenPosition(joystick->basePosition());
        }
        if (knob) knob->SetScreenPosition(joystick->knobPosition());
        return;
    }
    const UiSystem& ui = Engine::Current().GetSystem<UiSystem>();
    UiFrame around = ComputeFrame(baseParent->gameObject(), ui.screenWidth(), ui.screenHeight());
    Rect r = ChildFrame(around, base->gameObject()).ScreenBounds();
    if (r.width > 0) joystick->radius = r.width * 0.5f;
    Vector2 at = joystick->basePosition();
    base->SetScreenPosition(at, around);
    if (!knob) return;
    Vector2 knobAt = joystick->knobPosition();
    // The base has just moved, so its frame is computed again here; one taken before the move
    // would leave the knob off by that distance.
    if (knob->transform().parent() == &base->transform())
        knob->SetScreenPosition(knobAt, ChildFrame(around, base->gameObject()));
    else
        knob->SetScreenPosition(knobAt);
}

}  // namespace ko
