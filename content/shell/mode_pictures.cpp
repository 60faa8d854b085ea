// One picture per game, drawn at start: a tile in the mode's two colours with a bold symbol
// a player knows the game by (each mode's folder paints its own: a traffic light for red
// light, glass panels for the bridge...), and a question mark for a game not revealed yet.
// The season's showcase and the home's mode tiles show them.
#include "content/shell/mode_pictures.h"

#include <algorithm>
#include <functional>

#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "platform/render/texture.h"

namespace shell_content {

namespace {

constexpr int kSize = 160;  // pixels; the showcase shows them about this big on a phone
constexpr float kCorner = 44;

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
    ModeTable::ProvideHomeSymbol(GameMode::GuessMarble, PaintGuessMarbleSymbol);
    for (const ModeRow& row : ModeTable::All()) {
        std::string path = ModePicturePath(row.mode);
        if (ko::Resources::Load<ko::Sprite>(path)) continue;
        ko::Resources::Register<ko::Sprite>(
            path, Picture(path, [accent = row.theme.accent, symbol = row.paintHomeSymbol](Painter& p) {
                Backdrop(p, accent);
                if (symbol) symbol(p.texture());
            }));
    }
    if (!ko::Resources::Load<ko::Sprite>(kRandomModePicture))
        ko::Resources::Register<ko::Sprite>(kRandomModePicture, Picture(kRandomModePicture, [](Painter& p) {
                                                Backdrop(p, Color::Hex(0x7B5CFF));
                                                QuestionMark(p);
                                            }));
}

}  // namespace shell_content
