// The card duel's home picture: two cards, one flipping over the other.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::CardGame, [](ko::Texture& t) {
    Painter p(t);
    p.Bold([](Vector2 q) { return Box(q, {104, 124}, {46, 66}, 12, 12); }, kWhite);
    p.Bold([](Vector2 q) { return Box(q, {156, 132}, {46, 66}, 12, -14); }, kRed);
    p.Fill([](Vector2 q) { return Star(q, {156, 132}, 24, 10); }, kWhite);
});

}  // namespace
