/*
 * Generates white shapes whose outline lies in the alpha channel alone, so a tint can give them
 * any colour. Both come from one rounded-box function; the circle is the case where the radius is
 * half the size.
 */
#include "platform/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>

namespace ko {

namespace {

// Coverage of a pixel by a rounded box, with a one-pixel soft edge.
float RoundedCoverage(float px, float py, float size, float radius) {
    // The nearest point of the box shrunk by the radius. The radius may be at most half the size,
    // or the bounds of the clamp would cross.
    float cx = std::clamp(px, radius, size - radius);
    float cy = std::clamp(py, radius, size - radius);
    float d = std::hypot(px - cx, py - cy);
    // A pixel centre on the outline gets 0.5, half a pixel further in 1, and half a pixel further
    // out 0.
    return mathf::Clamp01(radius - d + 0.5f);
}

SpritePtr MakeSprite(std::string name, int size, float radius, float border) {
    auto tex = Texture::Generate(name, size, size, [size, radius](Texture& t) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                t.SetPixel(
                    x, y,
                    Color(1, 1, 1, RoundedCoverage(x + 0.5f, y + 0.5f, static_cast<float>(size), radius)));
    });
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = tex;
    s->size = {static_cast<float>(size), static_cast<float>(size)};
    s->border = {border, border, border, border};
    return s;
}

}  // namespace

SpritePtr MakeRoundedRectSprite(int radius) {
    radius = std::max(1, radius);
    return MakeSprite("rounded rect", radius * 4, static_cast<float>(radius), static_cast<float>(radius));
}

SpritePtr MakeCircleSprite(int diameter) {
    diameter = std::max(2, diameter);
    return MakeSprite("circle", diameter, diameter * 0.5f, 0.0f);
}

}  // namespace ko
