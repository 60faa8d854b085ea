// The red light's home picture: a traffic light: red on, green on.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::CrossRoad, [](ko::Texture& t) {
    Painter p(t);
    p.Bold([](Vector2 q) { return Box(q, {128, 128}, {52, 100}, 30); }, Color::Hex(0x2A3247));
    p.Fill([](Vector2 q) { return Disc(q, {128, 176}, 32); }, kRed);
    p.Fill([](Vector2 q) { return Disc(q, {128, 80}, 32); }, kGreen);
});

}  // namespace
