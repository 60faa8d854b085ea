#include "platform/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>

namespace ko {

namespace {

// Past this side a picture (the glows' and medals' corners) costs megabytes, twice with the
// rasteriser's copy, for an edge one pixel soft: it is painted at this side and stretched
// over its size, which slicing and filling measure in the sprite's units.
constexpr int kMaxSide = 512;

// Coverage of a point (in the sprite's units) by a rounded box, with a soft edge one texture
// pixel (`unit` sprite units) wide.
float RoundedCoverage(float px, float py, float size, float radius, float unit) {
    float cx = std::clamp(px, radius, size - radius);
    float cy = std::clamp(py, radius, size - radius);
    float d = std::hypot(px - cx, py - cy);
    return mathf::Clamp01((radius - d) / unit + 0.5f);
}

SpritePtr MakeSprite(std::string name, int size, float radius, float border) {
    int side = std::min(size, kMaxSide);
    auto tex = Texture::Generate(
        name, side, side,
        [size, side, radius](Texture& t) {
            float unit = static_cast<float>(size) / static_cast<float>(side);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    t.SetPixel(x, y,
                               Color(1, 1, 1,
                                     RoundedCoverage((x + 0.5f) * unit, (y + 0.5f) * unit,
                                                     static_cast<float>(size), radius, unit)));
        },
        PixelFormat::Coverage);  // white shapes: their alpha is all they hold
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
