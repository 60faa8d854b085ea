/*
 * Computes a canvas's scale and root frame from the screen size and registers the canvas with the
 * UI system while it is enabled.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace ko {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    // Keeps the logarithms and the later divisions by the scale away from zero and negative sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    float t = mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms gives a geometric mean: ratios 1 and 2 at 0.5 give about 1.41, not 1.5.
    return std::exp2(logW + (logH - logW) * t);
}

float Canvas::scaleFactor() const {
    auto& ui = Engine::Current().GetSystem<UiSystem>();
    return ScaleFactor(ui.screenWidth(), ui.screenHeight());
}

Vector2 Canvas::size() const {
    auto& ui = Engine::Current().GetSystem<UiSystem>();
    return Vector2(static_cast<float>(ui.screenWidth()), static_cast<float>(ui.screenHeight())) /
           scaleFactor();
}

UiFrame Canvas::RootFrame(int screenWidth, int screenHeight) const {
    float s = ScaleFactor(screenWidth, screenHeight);
    float w = static_cast<float>(screenWidth) / s;
    float h = static_cast<float>(screenHeight) / s;
    UiFrame f;
    // The origin is the centre: a 2160 x 3840 screen at scale 2 gives a rectangle from (-540,
    // -960), sized 1080 x 1920.
    f.rect = {-w * 0.5f, -h * 0.5f, w, h};
    f.toScreen = Affine2D::Translate({screenWidth * 0.5f, screenHeight * 0.5f}) * Affine2D::Scale({s, s});
    return f;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>().Stretch();
}

void Canvas::OnEnable() {
    Engine::Current().GetSystem<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // FindSystem may return null, and then there is no list to leave.
    if (auto* ui = Engine::Current().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace ko
