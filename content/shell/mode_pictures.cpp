// One picture per game, drawn at start: a tile in the mode's two colours with a bold symbol
// a player knows the game by (a traffic light for red light, glass panels for the bridge...),
// and a question mark for a game not revealed yet. The season's showcase and the home's mode
// tiles show them.
#include "content/shell/mode_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "platform/render/texture.h"

namespace shell_content {

namespace {

using ko::Color;
using ko::Vector2;

constexpr int kSize = 160;  // pixels; the showcase shows them about this big on a phone
constexpr float kCorner = 44;

// Signed distances in pixels (negative inside).
float Box(Vector2 p, Vector2 centre, Vector2 half, float radius, float degrees = 0) {
    Vector2 d = p - centre;
    if (degrees != 0) {
        float a = -degrees * ko::kDeg2Rad, c = std::cos(a), s = std::sin(a);
        d = {d.x * c - d.y * s, d.x * s + d.y * c};
    }
    Vector2 q{std::abs(d.x) - half.x + radius, std::abs(d.y) - half.y + radius};
    float outside = std::hypot(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
    return outside + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Disc(Vector2 p, Vector2 centre, float radius) {
    return (p - centre).magnitude() - radius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float radius) {
    Vector2 ab = b - a;
    float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude() - radius;
}

// A band of a circle between two angles (degrees, counter-clockwise from +x).
float Arc(Vector2 p, Vector2 centre, float radius, float width, float from, float to) {
    Vector2 d = p - centre;
    float angle = std::atan2(d.y, d.x) / ko::kDeg2Rad;
    if (angle < from) angle += 360;
    if (angle >= from && angle <= to) return std::abs(d.magnitude() - radius) - width * 0.5f;
    auto end = [&](float deg) {
        return centre + Vector2{std::cos(deg * ko::kDeg2Rad), std::sin(deg * ko::kDeg2Rad)} * radius;
    };
    return std::min((p - end(from)).magnitude(), (p - end(to)).magnitude()) - width * 0.5f;
}

float Star(Vector2 p, Vector2 centre, float outer, float inner) {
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

// The tile: the mode's accent a shade deeper (so the picture stands out on a tile of the
// accent itself), a light diagonal band across it.
void Backdrop(Painter& paint, Color accent) {
    paint.Fill(
        [](Vector2 p) {
            return Box(p, {128, 128}, {128, 128}, kCorner);
        },
        Color(accent.r * 0.78f, accent.g * 0.78f, accent.b * 0.78f, 1));
    paint.Fill(
        [](Vector2 p) {
            return std::max(Box(p, {128, 128}, {128, 128}, kCorner), Box(p, {128, 70}, {220, 40}, 0, -20));
        },
        Color::white().WithAlpha(0.16f));
}

const Color kWhite = Color::white();
const Color kRed = Color::Hex(0xFF4D4D);
const Color kGreen = Color::Hex(0x46D36A);
const Color kYellow = Color::Hex(0xFFD23F);
const Color kBlue = Color::Hex(0x4FC3F7);
const Color kTeal = Color::Hex(0x7FF0E6);
const Color kCaramel = Color::Hex(0xE9A23B);
const Color kBrown = Color::Hex(0x8A4B1F);

void Symbol(Painter& p, GameMode mode) {
    switch (mode) {
        case GameMode::CandyChallenge:  // a honeycomb disc with a star pressed into it
            p.Bold([](Vector2 q) { return Disc(q, {128, 128}, 86); }, kCaramel);
            p.Fill([](Vector2 q) { return Star(q, {128, 124}, 54, 23); }, kBrown);
            break;
        case GameMode::CrossRoad:  // a traffic light: red on, green on
            p.Bold([](Vector2 q) { return Box(q, {128, 128}, {52, 100}, 30); }, Color::Hex(0x2A3247));
            p.Fill([](Vector2 q) { return Disc(q, {128, 176}, 32); }, kRed);
            p.Fill([](Vector2 q) { return Disc(q, {128, 80}, 32); }, kGreen);
            break;
        case GameMode::CrossBridge:  // two rows of glass panels, one of them cracked
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 2; ++col) {
                    Vector2 c{84.0f + 88.0f * static_cast<float>(col),
                              84.0f + 92.0f * static_cast<float>(row)};
                    p.Bold([c](Vector2 q) { return Box(q, c, {36, 36}, 8); }, kTeal.WithAlpha(0.95f), 6);
                }
            p.Fill([](Vector2 q) { return Segment(q, {150, 204}, {170, 180}, 3); }, Painter::kInk);
            p.Fill([](Vector2 q) { return Segment(q, {170, 180}, {160, 150}, 3); }, Painter::kInk);
            p.Fill([](Vector2 q) { return Segment(q, {170, 180}, {194, 166}, 3); }, Painter::kInk);
            break;
        case GameMode::TugWar:  // a rope with its red flag in the middle
            p.Bold([](Vector2 q) { return Segment(q, {40, 128}, {216, 128}, 14); }, Color::Hex(0xD9B779));
            p.Bold([](Vector2 q) { return Box(q, {128, 100}, {14, 40}, 4); }, kRed, 6);
            p.Bold([](Vector2 q) { return Disc(q, {40, 128}, 22); }, kBlue, 6);
            p.Bold([](Vector2 q) { return Disc(q, {216, 128}, 22); }, kRed, 6);
            break;
        case GameMode::MarbleGame:  // three marbles with a shine
            for (auto [c, col] : {std::pair{Vector2{88, 96}, kBlue}, std::pair{Vector2{168, 96}, kRed},
                                  std::pair{Vector2{128, 168}, kGreen}}) {
                const Vector2 m = c;  // a copy: clang before 16 captures no structured binding
                p.Bold([m](Vector2 q) { return Disc(q, m, 38); }, col, 6);
                p.Fill([m](Vector2 q) { return Disc(q, m + Vector2{-12, 12}, 10); }, kWhite.WithAlpha(0.8f));
            }
            break;
        case GameMode::CardGame:  // two cards, one flipping over the other
            p.Bold([](Vector2 q) { return Box(q, {104, 124}, {46, 66}, 12, 12); }, kWhite);
            p.Bold([](Vector2 q) { return Box(q, {156, 132}, {46, 66}, 12, -14); }, kRed);
            p.Fill([](Vector2 q) { return Star(q, {156, 132}, 24, 10); }, kWhite);
            break;
        case GameMode::MarbleWall:  // a brick wall with a marble flying at it
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) {
                    float shift = row % 2 == 0 ? 0.0f : 28.0f;
                    Vector2 c{60.0f + shift + 56.0f * static_cast<float>(col),
                              168.0f - 40.0f * static_cast<float>(row)};
                    if (c.x > 200) continue;
                    p.Bold([c](Vector2 q) { return Box(q, c, {24, 15}, 4); }, Color::Hex(0xD06A4C), 5);
                }
            p.Bold([](Vector2 q) { return Disc(q, {180, 62}, 26); }, kBlue, 6);
            break;
        case GameMode::GuessOrder:  // three lamps, each its colour, and a number
            for (auto [x, col] :
                 {std::pair{64.0f, kRed}, std::pair{128.0f, kYellow}, std::pair{192.0f, kBlue}})
                p.Bold([x = x](Vector2 q) { return Disc(q, {x, 150}, 28); }, col, 6);
            for (int i = 0; i < 3; ++i) {
                float x = 64.0f + 64.0f * static_cast<float>(i);
                for (int bar = 0; bar <= i; ++bar) {
                    float bx = x + (static_cast<float>(bar) - static_cast<float>(i) * 0.5f) * 12.0f;
                    p.Fill([bx](Vector2 q) { return Segment(q, {bx, 70}, {bx, 96}, 4); }, kWhite);
                }
            }
            break;
        case GameMode::SeccretMessage:  // a speech bubble with "..." under a watching eye
            p.Bold(
                [](Vector2 q) {
                    return std::min(Box(q, {128, 112}, {86, 52}, 26), Segment(q, {92, 70}, {70, 40}, 10));
                },
                kWhite);
            for (float x : {92.0f, 128.0f, 164.0f})
                p.Fill([x](Vector2 q) { return Disc(q, {x, 112}, 12); }, Painter::kInk);
            p.Bold([](Vector2 q) { return Box(q, {128, 204}, {40, 18}, 18); }, kWhite, 5);
            p.Fill([](Vector2 q) { return Disc(q, {128, 204}, 11); }, Painter::kInk);
            break;
        case GameMode::BossFight:  // the boss's crown
            p.Bold(
                [](Vector2 q) {
                    float band = Box(q, {128, 84}, {80, 22}, 6);
                    float spikes =
                        std::min({Box(q, {62, 140}, {14, 52}, 8, 14), Box(q, {128, 150}, {15, 62}, 8),
                                  Box(q, {194, 140}, {14, 52}, 8, -14)});
                    return std::min(band, spikes);
                },
                kYellow);
            p.Fill([](Vector2 q) { return Disc(q, {128, 84}, 11); }, kRed);
            break;
        case GameMode::GuessMarble:  // a marble in an open hand: two marbles and a question
            p.Bold([](Vector2 q) { return Disc(q, {100, 120}, 40); }, kBlue, 6);
            p.Bold([](Vector2 q) { return Disc(q, {160, 120}, 40); }, kRed, 6);
            break;
        case GameMode::TextOrDie:  // four answer buttons under a question bar
            p.Bold([](Vector2 q) { return Box(q, {128, 190}, {92, 22}, 12); }, kWhite, 6);
            for (int i = 0; i < 4; ++i) {
                Vector2 c{84.0f + 88.0f * static_cast<float>(i % 2),
                          120.0f - 58.0f * static_cast<float>(i / 2)};
                p.Bold([c](Vector2 q) { return Box(q, c, {38, 20}, 10); }, i == 1 ? kGreen : kYellow, 6);
            }
            break;
        default:
            break;
    }
}

// The question mark of a game still hidden.
void QuestionMark(Painter& p) {
    auto mark = [](Vector2 q) {
        float hook = Arc(q, {128, 160}, 40, 26, -90, 180);
        float stem = Segment(q, {128, 120}, {128, 98}, 13);
        float dot = Disc(q, {128, 58}, 16);
        return std::min({hook, stem, dot});
    };
    p.Bold(mark, kWhite, 8);
}

// Painted when first drawn: a headless run never shows these pictures.
ko::SpritePtr Picture(const std::string& path, std::function<void(Painter&)> draw) {
    auto tex = ko::Texture::Generate(path, kSize, kSize, [draw = std::move(draw)](ko::Texture& t) {
        Painter paint(t);
        draw(paint);
    });
    auto sprite = std::make_shared<ko::Sprite>();
    sprite->name = path;
    sprite->texture = tex;
    sprite->size = {static_cast<float>(kSize), static_cast<float>(kSize)};
    return sprite;
}

}  // namespace

std::string ModePicturePath(GameMode mode) {
    return ko::Format("Texture/Mode/Mode_{0}", static_cast<int>(mode));
}

void RegisterModePictures() {
    for (const ModeRow& row : ModeTable::All()) {
        std::string path = ModePicturePath(row.mode);
        if (ko::Resources::Load<ko::Sprite>(path)) continue;
        ko::Resources::Register<ko::Sprite>(
            path, Picture(path, [accent = row.theme.accent, mode = row.mode](Painter& p) {
                Backdrop(p, accent);
                Symbol(p, mode);
            }));
    }
    if (!ko::Resources::Load<ko::Sprite>(kRandomModePicture))
        ko::Resources::Register<ko::Sprite>(kRandomModePicture, Picture(kRandomModePicture, [](Painter& p) {
                                                Backdrop(p, Color::Hex(0x7B5CFF));
                                                QuestionMark(p);
                                            }));
}

}  // namespace shell_content
