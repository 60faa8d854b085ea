#pragma once
// The on-screen joystick's logic: a finger that goes down inside its area takes the stick and
// deflects it by its distance from the stick's base; the arrow keys and WASD drive it while no
// finger holds it. Its visuals are UI images that content places (see platform/ui's
// JoystickView, which also keeps the area in step with them).
//
// Moving, for the move-start and move-end events, means being held: from the finger going down
// (or the first direction key) to its release (or the last direction key), whether or not
// the stick is deflected.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/signal.h"

namespace ko {

class Joystick : public Component {
public:
    std::string horizontalAxisName = "HorizontalMove";
    std::string verticalAxisName = "VerticalMove";
    // Where a finger going down takes the stick, in screen pixels.
    Rect screenArea;
    // When set, asked for the area instead of screenArea.
    std::function<Rect()> areaSource;
    // Screen pixels from the base to full deflection.
    float radius = 120.0f;
    // The base jumps to where the finger went down; otherwise it stays at the area's centre.
    bool floating = true;
    // Deflections shorter than this (0..1) read as 0.
    float deadZone = 0.0f;

    Signal<> onMoveStart;
    Signal<> onMoveEnd;

    // Both axes, each -1..1, the vector at most 1 long.
    Vector2 axes() const { return axes_; }
    float GetAxis(std::string_view name) const;
    bool HasAxis(std::string_view name) const {
        return name == horizontalAxisName || name == verticalAxisName;
    }
    bool isMoving() const { return moving_; }
    bool isHeldByFinger() const { return heldByFinger_; }
    Rect area() const { return areaSource ? areaSource() : screenArea; }
    // Screen positions of the stick's base and knob, for the visuals.
    Vector2 basePosition() const;
    Vector2 knobPosition() const { return basePosition() + axes_ * radius; }

    void OnEnable() override;
    void OnDisable() override;

    // Driven by the InputSystem.
    bool Press(Vector2 screen);
    void Drag(Vector2 screen);
    void Release();
    void SetKeyboard(Vector2 keys);

private:
    void UpdateMoving();
    Vector2 Deflection(Vector2 screen) const;

    Vector2 axes_;
    Vector2 base_;
    Vector2 keyboard_;
    bool heldByFinger_ = false;
    bool moving_ = false;
};

}  // namespace ko
