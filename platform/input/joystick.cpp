/*
 * Feeds one axis vector from two sources, a finger and the keys, with the finger taking
 * precedence. Press claims the stick, Drag then moves it, and Release falls back to the last
 * keyboard vector. Changes of hold or keys run UpdateMoving, which emits a signal just when the
 * combined state flips.
 */
#include "platform/input/joystick.h"

#include "platform/input/input_system.h"

namespace ko {

float Joystick::GetAxis(std::string_view name) const {
    if (name == horizontalAxisName) return axes_.x;
    if (name == verticalAxisName) return axes_.y;
    return 0.0f;
}

Vector2 Joystick::basePosition() const {
    return heldByFinger_ && floating ? base_ : area().center();
}

void Joystick::OnEnable() {
    Engine::Current().GetSystem<InputSystem>().AddJoystick(*this);
}

void Joystick::OnDisable() {
    // A stick that goes away while held ends its move, so listeners never stay "moving".
    heldByFinger_ = false;
    keyboard_ = {};
    axes_ = {};
    UpdateMoving();
    if (Engine::Exists())
        if (auto* input = Engine::Current().FindSystem<InputSystem>()) input->RemoveJoystick(*this);
}

Vector2 Joystick::Deflection(Vector2 screen) const {
    float r = radius > kEpsilon ? radius : 1.0f;
    // With radius 120, a finger 180 pixels from the base gives 1.5, cut to 1; 30 pixels give 0.25,
    // which a deadZone of 0.3 turns into 0.
    Vector2 d = (screen - basePosition()) / r;
    float m = d.magnitude();
    if (m > 1.0f) d = d / m;
    if (m < deadZone) d = {};
    return d;
}

bool Joystick::Press(Vector2 screen) {
    if (heldByFinger_ || !area().Contains(screen)) return false;
    // Deflection reads the base and the held flag through basePosition, so both are set first.
    base_ = floating ? screen : area().center();
    heldByFinger_ = true;
    axes_ = Deflection(screen);
    UpdateMoving();
    return true;
}

void Joystick::Drag(Vector2 screen) {
    if (heldByFinger_) axes_ = Deflection(screen);
}

void Joystick::Release() {
    if (!heldByFinger_) return;
    heldByFinger_ = false;
    axes_ = keyboard_;
    UpdateMoving();
}

void Joystick::SetKeyboard(Vector2 keys) {
    keyboard_ = keys;
    if (!heldByFinger_) axes_ = keys;
    UpdateMoving();
}

void Joystick::UpdateMoving() {
    bool now = heldByFinger_ || keyboard_.sqrMagnitude() > 0.0f;
    if (now == moving_) return;
    moving_ = now;
    if (now)
        onMoveStart.Emit();
    else
        onMoveEnd.Emit();
}

}  // namespace ko
