/*
 * Draws the HUD's bitmaps from geometry and registers each one as a sprite. A Shape gives the
 * signed distance from a point to an outline, a Paint gives the colour at that point, and a
 * Picture stacks pairs of them as layers. Picture::Register passes the layers to a texture
 * generator, and Draw then blends them from first to last. RegisterHudSprites has to run before
 * HudSprite can find a picture, because HudSprite is a plain lookup by path. In all of these
 * coordinates y grows upwards.
 */
#include "content/hud/hud_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/engine.h"

namespace hud_content {

namespace {

// Signed distance in pixels: negative inside the shape.
using Shape = std::function<float(float x, float y)>;
using Paint = std::function<ko::Color(float x, float y)>;

Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// Takes half sizes that already include the rounding: the box is shrunk by r, measured, and then
// grown by r. For the box 200, 18, 200, 18, 16 at the point (0.5, 18), qx is 15.5 and qy is -2, so
// the result is 15.5 - 16 = -0.5, just inside the left edge. Keep r no larger than the smaller
// half size, or the corner arcs overlap and the shape shrinks.
Shape RoundBox(float cx, float cy, float hw, float hh, float r) {
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hw + r;
        float qy = std::fabs(y - cy) - hh + r;
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The min term is the negative depth inside the shrunken box, where outside is 0. Without
        // it the whole interior would read as -r.
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

// Measures the distance to the nearest point of the line from a to b. The two ends must differ,
// because their squared distance is the divisor.
Shape Segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        // Clamping t to the two ends gives the stroke round caps that reach halfWidth beyond them.
        float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - dx * t, py - dy * t) - halfWidth;
    };
}

// A convex polygon, corners counter-clockwise.
Shape Polygon(std::vector<ko::Vector2> pts) {
    // Takes the largest distance to any edge line, so a point is inside only when it is behind all
    // the edges. For the edge (14, 64) to (114, 64) the term is 64 - y: -6 at y = 70, 4 at y = 60.
    // Clockwise corners would flip every sign and nothing would be filled.
    return [pts](float x, float y) {
        float inside = -1e9f;
        for (size_t i = 0; i < pts.size(); ++i) {
            ko::Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
            float ex = b.x - a.x, ey = b.y - a.y;
            float len = std::hypot(ex, ey);
            // Outward normal of a counter-clockwise edge is (ey, -ex).
            inside = std::max(inside, ((x - a.x) * ey - (y - a.y) * ex) / len);
        }
        return inside;
    };
}

Shape Union(Shape a, Shape b) {
    // The nearer shape wins. Both are captured by value, so nested temporaries can be passed in.
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b) {
    // Negating b turns it inside out, and the max keeps what is inside a and outside b.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Paint Solid(ko::Color c) {
    return [c](float, float) { return c; };
}

// Lighter at the top, darker at the bottom: the toy-like sheen of every bar.
Paint Sheen(ko::Color c, float height) {
    return [c, height](float, float y) {
        float t = std::clamp(y / height, 0.0f, 1.0f);
        // The colour runs from 0.78 of c at the bottom to 35 % of the way to white at the top.
        // WithAlpha keeps the tint's own alpha whatever the two blends do to it.
        return ko::Color::Lerp(c * 0.78f, ko::Color::Lerp(c, ko::Color::white(), 0.35f), t).WithAlpha(c.a);
    };
}

// A picture described as layers of shapes; the layers are painted when its texture's pixels
// are first needed.
class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h) {}

    // Paints the shape over what is there, anti-aliased over one pixel.
    Picture& Fill(const Shape& shape, const Paint& paint) {
        // Layers are kept in call order, and a later one covers an earlier one.
        layers_.push_back({shape, paint});
        return *this;
    }
    Picture& Fill(const Shape& shape, ko::Color c) { return Fill(shape, Solid(c)); }

    void Register(const std::string& path, ko::Vector4 border = {}) const {
        // Size and layers are captured by value, because the Picture is a local or a temporary
        // that may be gone when the callback runs.
        auto texture =
            ko::Texture::Generate(path, w_, h_, [w = w_, h = h_, layers = layers_](ko::Texture& t) {
                std::vector<ko::Color> px = Draw(w, h, layers);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) t.SetPixel(x, y, px[static_cast<size_t>(y * w + x)]);
            });
        auto sprite = std::make_shared<ko::Sprite>();
        sprite->name = path;
        sprite->texture = texture;
        sprite->size = {static_cast<float>(w_), static_cast<float>(h_)};
        sprite->border = border;
        ko::Resources::Register<ko::Sprite>(path, sprite);
    }

private:
    struct Layer {
        Shape shape;
        Paint paint;
    };

    static std::vector<ko::Color> Draw(int w, int h, const std::vector<Layer>& layers) {
        // Starts fully transparent, so pixels that no layer touches stay clear.
        std::vector<ko::Color> px(static_cast<size_t>(w * h), ko::Color::clear());
        for (const Layer& layer : layers) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Samples at the pixel's centre, not its corner, so symmetrical shapes stay
                    // symmetrical.
                    float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                    // Turns distance into coverage: full at -0.5 or deeper, none at 0.5 or farther
                    // out. A distance of 0.2 gives 0.3.
                    float coverage = std::clamp(0.5f - layer.shape(fx, fy), 0.0f, 1.0f);
                    if (coverage <= 0) continue;
                    ko::Color src = layer.paint(fx, fy);
                    float a = src.a * coverage;
                    ko::Color& dst = px[static_cast<size_t>(y * w + x)];
                    // Source-over blending with colours not premultiplied by alpha. White at half
                    // coverage on a clear pixel gives outA 0.5 and a red of 1 * 0.5 / 0.5 = 1, so
                    // soft edges do not darken.
                    float outA = a + dst.a * (1 - a);
                    // A fully transparent paint on a clear pixel would otherwise divide by zero.
                    if (outA <= 0) continue;
                    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
                    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
                }
            }
        }
        return px;
    }

    int w_, h_;
    std::vector<Layer> layers_;
};

const ko::Color kWhite = ko::Color::white();
const ko::Color kInk{0.08f, 0.09f, 0.12f, 1.0f};

// A long rounded bar: filled images stretch it, so it is drawn near the shape it is shown at.
void Bar(const char* path, ko::Color c) {
    // The 18-pixel borders contain the 16-pixel corners, so slicing can stretch the middle without
    // bending them.
    Picture(400, 36).Fill(RoundBox(200, 18, 200, 18, 16), Sheen(c, 36)).Register(path, {18, 18, 18, 18});
}

void Slot(const std::string& path, ko::Color c) {
    Picture p(96, 96);
    // The ink disc is 6 pixels wider in radius than the face drawn over it, which leaves a dark
    // rim.
    p.Fill(Circle(48, 48, 46), kInk);
    p.Fill(Circle(48, 48, 40), Sheen(c, 96));
    p.Fill(Circle(36, 62, 10), ko::Color(1, 1, 1, 0.55f));  // a glint
    p.Register(path);
}

}  // namespace

ko::Color GuessLightColor(int index) {
    switch (index) {
        case 0:
            return ko::Color::Hex(0xFF4D5E);
        case 1:
            return ko::Color::Hex(0xFFD23F);
        // Index 2 lands here, and so does any value out of range.
        default:
            return ko::Color::Hex(0x3D8BFF);
    }
}

void RegisterHudSprites() {
    Bar(kPowerGreen, ko::Color::Hex(0x4CD964));
    Bar(kPowerRed, ko::Color::Hex(0xF2564B));
    Bar(kBossWarning, ko::Color::Hex(0xF2564B));
    Bar(kBossHealth, ko::Color::Hex(0x4CD964));
    Bar(kBarWhite, ko::Color::white());

    {
        // Uses the same radii as Slot, 46 and 40, so a slot keeps its outline when its sprite is
        // swapped.
        Picture p(96, 96);
        p.Fill(Circle(48, 48, 46), kInk);
        p.Fill(Circle(48, 48, 40), ko::Color(0.30f, 0.32f, 0.38f, 1));
        p.Fill(Circle(48, 48, 12), ko::Color(0.45f, 0.47f, 0.53f, 1));
        p.Register(kGuessDefault);
    }
    for (int i = 0; i < 3; ++i) Slot(kGuessColorPrefix + std::to_string(i), GuessLightColor(i));
    {
        Picture p(96, 96);
        p.Fill(Circle(48, 48, 46), kInk);
        p.Fill(Circle(48, 48, 40), Sheen(ko::Color::Hex(0xE53935), 96));
        // The arms end about 22.6 from the centre and their caps add 6, so the cross stays within
        // the face's radius of 40.
        p.Fill(Union(Segment(32, 32, 64, 64, 6), Segment(32, 64, 64, 32, 6)), kWhite);
        p.Register(kGuessError);
    }

    // Icons are white; the HUD tints them.
    Picture(128, 128)
        .Fill(Union(Polygon({{14, 64}, {114, 64}, {64, 112}}),
                    Subtract(RoundBox(64, 42, 34, 34, 6), RoundBox(64, 24, 11, 18, 4))),
              kWhite)
        .Register(kIconHome);
    // An arrow pointing left: the shaft and both barbs meet at (26, 64).
    Picture(128, 128)
        .Fill(
            Union(Union(Segment(26, 64, 96, 64, 9), Segment(26, 64, 58, 96, 9)), Segment(26, 64, 58, 32, 9)),
            kWhite)
        .Register(kIconExit);
    Picture(128, 128)
        .Fill(Union(Circle(64, 90, 22), RoundBox(64, 34, 38, 30, 22)), kWhite)
        .Register(kIconPlaying);
    Picture(128, 128)
        .Fill(Union(Segment(24, 66, 52, 36, 11), Segment(52, 36, 104, 94, 11)), kWhite)
        .Register(kIconSurvived);
    Picture(128, 128)
        .Fill(Union(Segment(30, 30, 98, 98, 11), Segment(30, 98, 98, 30, 11)), kWhite)
        .Register(kIconEliminated);
    {
        Picture p(96, 96);
        p.Fill(Circle(48, 48, 44), Sheen(kWhite, 96));
        p.Fill(Circle(34, 62, 11), ko::Color(1, 1, 1, 0.9f));
        p.Register(kIconMarble);
    }
    // Subtracting the inner box leaves a frame 12 pixels wide on all four sides.
    Picture(96, 128)
        .Fill(Subtract(RoundBox(48, 64, 42, 60, 12), RoundBox(48, 64, 30, 48, 6)), kWhite)
        .Fill(Circle(48, 64, 14), kWhite)
        .Register(kIconCard);
    Picture(128, 128)
        .Fill(Circle(64, 64, 20), kWhite)
        .Fill(Subtract(Circle(64, 64, 52), Circle(64, 64, 42)), ko::Color(1, 1, 1, 0.7f))
        .Register(kIconFinger);
    Picture(128, 128)
        .Fill(Subtract(Circle(64, 64, 58), Circle(64, 64, 48)), kWhite)
        .Fill(Polygon({{50, 36}, {94, 64}, {50, 92}}), kWhite)
        .Register(kIconVideo);
    // The tail's upper corners lie inside the bubble, so the union shows no gap between them.
    Picture(128, 128)
        .Fill(Union(RoundBox(64, 72, 54, 38, 26), Polygon({{30, 44}, {22, 14}, {54, 40}})), kWhite)
        .Register(kIconWhisper);
    // The subtracted box starts at y = 98 and cuts the circle flat there, which makes the bowl.
    // The two side rings are separate layers centred near its edges, as handles.
    Picture(128, 128)
        .Fill(Union(Union(Subtract(Circle(64, 84, 40), RoundBox(64, 118, 50, 20, 0)),
                          RoundBox(64, 40, 8, 14, 3)),
                    RoundBox(64, 20, 30, 9, 4)),
              kWhite)
        .Fill(Subtract(Circle(24, 86, 16), Circle(24, 86, 9)), kWhite)
        .Fill(Subtract(Circle(104, 86, 16), Circle(104, 86, 9)), kWhite)
        .Register(kIconTrophy);
    // The white core is inset by 4 pixels on each side, so the ink stays visible as an outline.
    Picture(24, 72)
        .Fill(RoundBox(12, 36, 12, 36, 8), kInk)
        .Fill(RoundBox(12, 36, 8, 32, 5), kWhite)
        .Register(kMarker);
}

ko::SpritePtr HudSprite(const std::string& path) {
    return ko::Resources::Load<ko::Sprite>(path);
}

}  // namespace hud_content
