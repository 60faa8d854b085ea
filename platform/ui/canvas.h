#pragma once
// The root of a screen-space widget tree. Canvases draw in order of sortingOrder (lowest
// first, ties in the order they were enabled); inside a canvas, parents draw before their
// children and earlier siblings before later ones. The canvas lays out a reference-sized
// rectangle (1080 x 1920, portrait) scaled to the screen: the scale is the geometric blend of
// the width and height ratios by matchWidthOrHeight (0: width decides, 1: height decides).
// A canvas inside another canvas is part of the outer tree.
#include "platform/engine/engine.h"
#include "platform/ui/ui_frame.h"

namespace ko {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    float scaleFactor() const;
    // Canvas units measured from the screen's bottom-left corner, on the current screen.
    Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor(); }
    // The canvas rectangle in canvas units (the screen divided by the scale).
    Vector2 size() const;
    UiFrame RootFrame(int screenWidth, int screenHeight) const;

    // Gives the object a RectTransform that covers the screen, if it has none.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ko
