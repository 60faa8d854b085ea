#pragma once
// Where a widget lies on the screen: its rectangle in its own frame (canvas units around its
// pivot) and the map from that frame to screen pixels (scale and rotation included).
#include "platform/engine/math.h"

namespace ko {

// p' = (a x + c y + tx, b x + d y + ty)
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise on the screen for positive degrees.
    static Affine2D Rotate(float degrees);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map applied after `inner`.
    Affine2D operator*(const Affine2D& inner) const;
    Affine2D Inverse() const;
    // Screen pixels per unit along the frame's x axis.
    float scaleX() const;
    bool axisAligned() const { return b == 0 && c == 0; }
};

struct UiFrame {
    Rect rect;  // in the widget's frame: (0, 0) is the pivot
    Affine2D toScreen;

    Vector2 ToScreen(Vector2 local) const { return toScreen.Apply(local); }
    bool ContainsScreenPoint(Vector2 screen) const;
    // The screen-space box around the rectangle.
    Rect ScreenBounds() const;
};

}  // namespace ko
