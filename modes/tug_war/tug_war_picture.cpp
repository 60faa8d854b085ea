// The tug of war's home picture: a rope with its red flag in the middle.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::TugWar, [](ko::Texture& t) {
    Painter p(t);
    p.Bold([](Vector2 q) { return Segment(q, {40, 128}, {216, 128}, 14); }, Color::Hex(0xD9B779));
    p.Bold([](Vector2 q) { return Box(q, {128, 100}, {14, 40}, 4); }, kRed, 6);
    p.Bold([](Vector2 q) { return Disc(q, {40, 128}, 22); }, kBlue, 6);
    p.Bold([](Vector2 q) { return Disc(q, {216, 128}, 22); }, kRed, 6);
});

}  // namespace
