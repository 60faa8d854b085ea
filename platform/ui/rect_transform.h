#pragma once
// A widget's rectangle, laid out against its parent's: the anchors are fractions of the parent
// rectangle, the anchored position moves the pivot from the anchors' reference point, and the
// size is the anchors' span plus sizeDelta. All in reference-canvas pixels (1080 x 1920 on a
// portrait screen). The object's Transform adds its local scale and its rotation about z,
// both around the pivot. An object without a RectTransform takes its parent's rectangle.
#include "platform/engine/engine.h"
#include "platform/ui/ui_frame.h"

namespace ko {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Anchors at the parent's corners, no margins: the widget covers its parent.
    void Stretch();
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(Vector2 size);

    // The rectangle around the pivot in canvas units, on the current screen.
    Rect rect() const;
    Vector2 size() const;
    UiFrame frame() const;
    // The screen-space box around the widget, on the current screen.
    Rect screenRect() const;
    // The pivot in screen pixels; setting it moves anchoredPosition.
    Vector2 screenPosition() const;
    void SetScreenPosition(Vector2 screen);
    // The same, with the parent's frame on the current screen already laid out.
    void SetScreenPosition(Vector2 screen, const UiFrame& parentFrame);
    bool ContainsScreenPoint(Vector2 screen) const { return frame().ContainsScreenPoint(screen); }
};

// The frame of any object under a canvas for a screen of width x height pixels. Objects
// outside every canvas get the whole screen.
UiFrame ComputeFrame(const GameObject& obj, int width, int height);
// A child's frame inside its parent's.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);

}  // namespace ko
