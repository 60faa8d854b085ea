#pragma once
// A sprite or a plain colour over the widget's rectangle, tinted by `color`. Sliced images
// stretch the sprite's middle and keep its border (nine-slice); filled images show the part
// fillAmount (0..1, clamped) of the rectangle, growing from fillOrigin.
#include <cstdint>

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace ko {

enum class ImageType : uint8_t { Simple = 0, Sliced = 1, Filled = 3 };

enum class FillMethod : uint8_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

// fillOrigin values per method.
enum class OriginHorizontal : int { Left = 0, Right = 1 };
enum class OriginVertical : int { Bottom = 0, Top = 1 };
enum class Origin360 : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    SpritePtr sprite;  // nullptr: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = mathf::Clamp01(amount); }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(UiDrawContext& ctx, const UiFrame& frame, Color tint) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace ko
