/*
 * Computes widget frames by recursion: ComputeFrame climbs to a root canvas or an object with no
 * parent, and ChildFrame applies one level of layout on the way back down. Nothing is cached here,
 * so each query walks the parent chain again and sees changed fields at once. The setters run the
 * same layout backwards, turning a wanted size or screen position into sizeDelta or
 * anchoredPosition.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace ko {

namespace {

UiSystem& Ui() {
    return Engine::Current().GetSystem<UiSystem>();
}

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// A canvas nested under another is not a root, so it is laid out like any other child.
bool IsRootCanvas(const GameObject& obj) {
    if (!obj.GetComponent<Canvas>()) return false;
    Transform* parent = obj.transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

}  // namespace

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize;
    if (Transform* parent = transform().parent()) {
        Rect pr = ComputeFrame(parent->gameObject(), Ui().screenWidth(), Ui().screenHeight()).rect;
        parentSize = {pr.width, pr.height};
    }
    // Inverts ChildFrame's size formula: with anchors 0 to 1 across a 1080-wide parent, a width of
    // 1000 stores -80.
    sizeDelta = size - Mul(anchorMax - anchorMin, parentSize);
}

UiFrame RectTransform::frame() const {
    return ComputeFrame(gameObject(), Ui().screenWidth(), Ui().screenHeight());
}

Rect RectTransform::rect() const {
    return frame().rect;
}

Vector2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

Rect RectTransform::screenRect() const {
    return frame().ScreenBounds();
}

Vector2 RectTransform::screenPosition() const {
    return frame().ToScreen({0, 0});
}

void RectTransform::SetScreenPosition(Vector2 screen) {
    Transform* parent = transform().parent();
    if (!parent) return;
    SetScreenPosition(screen, ComputeFrame(parent->gameObject(), Ui().screenWidth(), Ui().screenHeight()));
}

void RectTransform::SetScreenPosition(Vector2 screen, const UiFrame& parentFrame) {
    if (!transform().parent()) return;
    // The pivot sits at anchorReference + anchoredPosition in the parent's frame.
    Affine2D toParent = parentFrame.toScreen.Inverse();
    // A canvas of its own may be a root, laid out on the screen rather than in the parent.
    Vector2 now =
        GetComponent<Canvas>() ? screenPosition() : ChildFrame(parentFrame, gameObject()).ToScreen({0, 0});
    // Subtracting two mapped points cancels the translation and leaves the move in parent units:
    // at a scale of 0.5, 10 pixels right adds 20.
    anchoredPosition += toParent.Apply(screen) - toParent.Apply(now);
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    const Rect& p = parent.rect;
    Vector2 parentMin(p.x, p.y);
    Vector2 parentSize(p.width, p.height);
    Vector2 anchorLo = parentMin + Mul(rt->anchorMin, parentSize);
    Vector2 anchorHi = parentMin + Mul(rt->anchorMax, parentSize);
    Vector2 span = anchorHi - anchorLo;
    Vector2 size = span + rt->sizeDelta;
    Vector2 pivotPos = anchorLo + Mul(span, rt->pivot) + rt->anchoredPosition;

    const Transform& t = child.transform();
    Vector3 scale = t.localScale();
    Vector3 xAxis = t.localRotation() * Vector3::right();
    Affine2D local = Affine2D::Translate(pivotPos);
    if (xAxis.x != 1.0f || xAxis.y != 0.0f) {
        // Only the turn in the x-y plane is kept: the angle is read off where the rotation sends
        // the x axis.
        float degrees = std::atan2(xAxis.y, xAxis.x) * kRad2Deg;
        local = local * Affine2D::Rotate(degrees);
    }
    // The rightmost map acts first, so a point is scaled, then rotated, both about the pivot, and
    // only then moved into the parent.
    local = local * Affine2D::Scale({scale.x, scale.y});

    UiFrame f;
    // Offsetting by the pivot keeps it at (0, 0): a 200-wide widget with pivot 0.5 spans x from
    // -100 to 100.
    f.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    f.toScreen = parent.toScreen * local;
    return f;
}

UiFrame ComputeFrame(const GameObject& obj, int width, int height) {
    if (IsRootCanvas(obj)) return obj.GetComponent<Canvas>()->RootFrame(width, height);
    Transform* parent = obj.transform().parent();
    if (!parent) {
        UiFrame screen;
        screen.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        return screen;
    }
    return ChildFrame(ComputeFrame(parent->gameObject(), width, height), obj);
}

}  // namespace ko
