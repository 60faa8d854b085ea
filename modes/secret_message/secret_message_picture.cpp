// The secret message's home picture: a speech bubble with "..." under a watching eye.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::SeccretMessage, [](ko::Texture& t) {
    Painter p(t);
    p.Bold(
        [](Vector2 q) {
            return std::min(Box(q, {128, 112}, {86, 52}, 26), Segment(q, {92, 70}, {70, 40}, 10));
        },
        kWhite);
    for (float x : {92.0f, 128.0f, 164.0f})
        p.Fill([x](Vector2 q) { return Disc(q, {x, 112}, 12); }, Painter::kInk);
    p.Bold([](Vector2 q) { return Box(q, {128, 204}, {40, 18}, 18); }, kWhite, 5);
    p.Fill([](Vector2 q) { return Disc(q, {128, 204}, 11); }, Painter::kInk);
});

}  // namespace
