#pragma once
// Sprites the UI generates at start instead of loading pictures: a white rounded rectangle
// with a nine-slice border (tint it; use ImageType::Sliced) and a white circle. The UI system
// makes one of each and registers them as "UI/RoundedRect" and "UI/Circle".
#include "platform/render/texture.h"

namespace ko {

// Panels are dark and 85 % opaque.
inline constexpr Color kPanelColor{0.07f, 0.08f, 0.11f, 0.85f};

inline constexpr const char* kRoundedRectSpritePath = "UI/RoundedRect";
inline constexpr const char* kCircleSpritePath = "UI/Circle";

// A square picture four radii wide with corners of `radius` pixels; the border is the radius.
// Past 512 texture pixels a side the texture is coarser than the sprite's size.
SpritePtr MakeRoundedRectSprite(int radius);
SpritePtr MakeCircleSprite(int diameter);

}  // namespace ko
