/*
 * Starts tweens on widget values: alpha, fill amount and anchored position. Each function wraps a
 * getter and a setter for one value in a driver and launches it bound to the widget, whose life
 * guards the pointer held by the lambdas.
 */
#include "platform/tween/ui_tweens.h"

#include "platform/tween/tween_system.h"
#include "platform/tween/value_driver.h"

namespace ko::tween {

using tween_detail::Binding;
using tween_detail::Launch;
using tween_detail::MakeValueDriver;

Tween Fade(CanvasGroup& group, float toAlpha, float duration) {
    CanvasGroup* g = &group;
    return Launch(Binding::Of(group), duration,
                  MakeValueDriver<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, toAlpha));
}

Tween Fade(Graphic& graphic, float toAlpha, float duration) {
    Graphic* g = &graphic;
    // Writes the alpha channel alone, so other code can change red, green and blue while the fade
    // runs.
    return Launch(
        Binding::Of(graphic), duration,
        MakeValueDriver<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, toAlpha));
}

Tween Fill(Image& image, float to, float duration) {
    Image* i = &image;
    return Launch(
        Binding::Of(image), duration,
        MakeValueDriver<float>([i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }, to));
}

Tween AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    RectTransform* r = &rect;
    // The position is a plain field, written directly on each advance.
    return Launch(Binding::Of(rect), duration,
                  MakeValueDriver<Vector2>([r] { return r->anchoredPosition; },
                                           [r](Vector2 p) { r->anchoredPosition = p; }, to));
}

}  // namespace ko::tween
