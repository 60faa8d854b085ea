// The quiz's home picture: four answer buttons under a question bar.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::TextOrDie, [](ko::Texture& t) {
    Painter p(t);
    p.Bold([](Vector2 q) { return Box(q, {128, 190}, {92, 22}, 12); }, kWhite, 6);
    for (int i = 0; i < 4; ++i) {
        Vector2 c{84.0f + 88.0f * static_cast<float>(i % 2), 120.0f - 58.0f * static_cast<float>(i / 2)};
        p.Bold([c](Vector2 q) { return Box(q, c, {38, 20}, 10); }, i == 1 ? kGreen : kYellow, 6);
    }
});

}  // namespace
