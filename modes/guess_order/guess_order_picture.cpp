// The order game's home picture: three lamps, each its colour, and a number.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

// The namespace-scope constant makes the registration run during static initialisation, with no
// call from elsewhere in the code.
const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::GuessOrder, [](ko::Texture& t) {
    Painter p(t);
    for (auto [x, col] : {std::pair{64.0f, kRed}, std::pair{128.0f, kYellow}, std::pair{192.0f, kBlue}})
        p.Bold([x = x](Vector2 q) { return Disc(q, {x, 150}, 28); }, col, 6);
    for (int i = 0; i < 3; ++i) {
        float x = 64.0f + 64.0f * static_cast<float>(i);
        // Lamp i gets i + 1 bars, 12 apart and centred under it: for i = 2 they stand at 180, 192
        // and 204.
        for (int bar = 0; bar <= i; ++bar) {
            float bx = x + (static_cast<float>(bar) - static_cast<float>(i) * 0.5f) * 12.0f;
            p.Fill([bx](Vector2 q) { return Segment(q, {bx, 70}, {bx, 96}, 4); }, kWhite);
        }
    }
});

}  // namespace
