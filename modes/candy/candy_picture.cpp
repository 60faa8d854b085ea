// The candy's home picture: a honeycomb disc with a star pressed into it.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::CandyChallenge, [](ko::Texture& t) {
    Painter p(t);
    p.Bold([](Vector2 q) { return Disc(q, {128, 128}, 86); }, kCaramel);
    p.Fill([](Vector2 q) { return Star(q, {128, 124}, 54, 23); }, kBrown);
});

}  // namespace
