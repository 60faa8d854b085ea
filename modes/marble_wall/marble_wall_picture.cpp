// The marble wall's home picture: a brick wall with a marble flying at it.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::MarbleWall, [](ko::Texture& t) {
    Painter p(t);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            float shift = row % 2 == 0 ? 0.0f : 28.0f;
            Vector2 c{60.0f + shift + 56.0f * static_cast<float>(col),
                      168.0f - 40.0f * static_cast<float>(row)};
            if (c.x > 200) continue;
            p.Bold([c](Vector2 q) { return Box(q, c, {24, 15}, 4); }, Color::Hex(0xD06A4C), 5);
        }
    p.Bold([](Vector2 q) { return Disc(q, {180, 62}, 26); }, kBlue, 6);
});

}  // namespace
