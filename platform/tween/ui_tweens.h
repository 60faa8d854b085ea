#pragma once
// Tweens of widgets: fades, an image's fill and a rectangle's anchored position. Each is
// bound to its widget and ends silently when the widget or its object is destroyed.
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ko::tween {

// The group's alpha.
Tween Fade(CanvasGroup& group, float toAlpha, float duration);
// The alpha of an image's or a text's colour.
Tween Fade(Graphic& graphic, float toAlpha, float duration);
// The image's fill amount (0..1).
Tween Fill(Image& image, float to, float duration);
// The anchored position, in reference-canvas pixels.
Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);

}  // namespace ko::tween
