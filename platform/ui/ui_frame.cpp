/*
 * Does the arithmetic of the maps that carry a widget's own units to screen pixels. In a product
 * the right-hand map acts first. Hit tests take a screen point back through the inverse, while
 * clip rectangles use the box around the four mapped corners.
 */
#include "platform/ui/ui_frame.h"

#include <algorithm>
#include <cmath>

namespace ko {

Affine2D Affine2D::Rotate(float degrees) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2D Affine2D::operator*(const Affine2D& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};  // a collapsed widget maps nothing back
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The shift is undone in scaled units: scale 2 with tx 10 gives ia 0.5 and a new tx of -5, so
    // 10 maps back to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine2D::scaleX() const {
    return std::sqrt(a * a + b * b);
}

bool UiFrame::ContainsScreenPoint(Vector2 screen) const {
    Affine2D inv = toScreen.Inverse();
    // Inverse answers a collapsed widget with zeros; without this test every screen point would
    // map to the pivot and could count as a hit.
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return false;
    return rect.Contains(inv.Apply(screen));
}

Rect UiFrame::ScreenBounds() const {
    Vector2 p[4] = {ToScreen({rect.x, rect.y}), ToScreen({rect.x + rect.width, rect.y}),
                    ToScreen({rect.x + rect.width, rect.y + rect.height}),
                    ToScreen({rect.x, rect.y + rect.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ko
