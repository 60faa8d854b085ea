#pragma once
// The brush of the home's mode pictures: shapes as signed distances and a painter that fills
// them with a soft edge on a 256-unit square, whatever the picture's size. A mode's folder
// paints its symbol with it (`ModeTable::ProvideHomeSymbol`).
#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace shell_content {

using ko::Color;
using ko::Vector2;

// Signed distances in pixels (negative inside).
inline float Box(Vector2 p, Vector2 centre, Vector2 half, float radius, float degrees = 0) {
    Vector2 d = p - centre;
    if (degrees != 0) {
        float a = -degrees * ko::kDeg2Rad, c = std::cos(a), s = std::sin(a);
        d = {d.x * c - d.y * s, d.x * s + d.y * c};
    }
    Vector2 q{std::abs(d.x) - half.x + radius, std::abs(d.y) - half.y + radius};
    float outside = std::hypot(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
    return outside + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float Disc(Vector2 p, Vector2 centre, float radius) {
    return (p - centre).magnitude() - radius;
}

inline float Segment(Vector2 p, Vector2 a, Vector2 b, float radius) {
    Vector2 ab = b - a;
    float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude() - radius;
}

// A band of a circle between two angles (degrees, counter-clockwise from +x).
inline float Arc(Vector2 p, Vector2 centre, float radius, float width, float from, float to) {
    Vector2 d = p - centre;
    float angle = std::atan2(d.y, d.x) / ko::kDeg2Rad;
    if (angle < from) angle += 360;
    if (angle >= from && angle <= to) return std::abs(d.magnitude() - radius) - width * 0.5f;
    auto end = [&](float deg) {
        return centre + Vector2{std::cos(deg * ko::kDeg2Rad), std::sin(deg * ko::kDeg2Rad)} * radius;
    };
    return std::min((p - end(from)).magnitude(), (p - end(to)).magnitude()) - width * 0.5f;
}

inline float Star(Vector2 p, Vector2 centre, float outer, float inner) {
    // Five points: the distance to the polygon's outline, signed by a crossing count.
    Vector2 pts[10];
    for (int i = 0; i < 10; ++i) {
        float a = (90.0f + 36.0f * static_cast<float>(i)) * ko::kDeg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        pts[i] = centre + Vector2{std::cos(a), std::sin(a)} * r;
    }
    float d = 1e9f;
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        d = std::min(d, Segment(p, pts[j], pts[i], 0));
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

class Painter {
public:
    explicit Painter(ko::Texture& t) : tex_(t), scale_(kDesign / static_cast<float>(t.width)) {}
    // Paints a shape over what is there, with a one-pixel soft edge. Shapes are drawn on a
    // 256-unit square whatever the picture's size.
    template <typename Shape>
    void Fill(const Shape& shape, Color color) {
        // The distances are true (or under-estimated), so one sample per block tells a block
        // that lies wholly outside the shape.
        constexpr int kBlock = 8;
        const float reach = (kBlock * 0.7072f + 1.0f) * scale_;
        auto at = [this](float x, float y) { return Vector2{x * scale_, y * scale_}; };
        for (int by = 0; by < tex_.height; by += kBlock)
            for (int bx = 0; bx < tex_.width; bx += kBlock) {
                if (shape(at(bx + kBlock * 0.5f, by + kBlock * 0.5f)) > reach) continue;
                for (int y = by; y < std::min(by + kBlock, tex_.height); ++y)
                    for (int x = bx; x < std::min(bx + kBlock, tex_.width); ++x)
                        Blend(x, y, shape(at(x + 0.5f, y + 0.5f)) / scale_, color);
            }
    }
    // A shape with a dark outline under it, the way the game's texts stand out.
    template <typename Shape>
    void Bold(const Shape& shape, Color color, float outline = 7) {
        Fill([&](Vector2 p) { return shape(p) - outline; }, kInk);
        Fill(shape, color);
    }
    ko::Texture& texture() { return tex_; }
    static constexpr Color kInk = Color::Hex(0x1B1B24);
    static constexpr float kDesign = 256;

private:
    void Blend(int x, int y, float distance, Color color) {
        float cover = ko::mathf::Clamp01(0.5f - distance);
        if (cover <= 0) return;
        Color under = tex_.GetPixel(x, y);
        float a = color.a * cover;
        float out = a + under.a * (1 - a);
        auto mix = [&](float c, float u) { return out > 0 ? (c * a + u * under.a * (1 - a)) / out : 0; };
        tex_.SetPixel(x, y, Color(mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), out));
    }

    ko::Texture& tex_;
    float scale_;  // design units per pixel
};

inline constexpr Color kWhite = Color::white();
inline constexpr Color kRed = Color::Hex(0xFF4D4D);
inline constexpr Color kGreen = Color::Hex(0x46D36A);
inline constexpr Color kYellow = Color::Hex(0xFFD23F);
inline constexpr Color kBlue = Color::Hex(0x4FC3F7);
inline constexpr Color kTeal = Color::Hex(0x7FF0E6);
inline constexpr Color kCaramel = Color::Hex(0xE9A23B);
inline constexpr Color kBrown = Color::Hex(0x8A4B1F);

}  // namespace shell_content
