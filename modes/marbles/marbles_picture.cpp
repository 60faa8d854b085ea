// The marbles's home picture: three marbles with a shine.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::MarbleGame, [](ko::Texture& t) {
    Painter p(t);
    for (auto [c, col] : {std::pair{Vector2{88, 96}, kBlue}, std::pair{Vector2{168, 96}, kRed},
                          std::pair{Vector2{128, 168}, kGreen}}) {
        p.Bold([c = c](Vector2 q) { return Disc(q, c, 38); }, col, 6);
        // Painted after the disc so it lies on top. Its centre is about 17 from the marble's, so
        // with radius 10 it reaches 27 and stays inside the 38.
        p.Fill([c = c](Vector2 q) { return Disc(q, c + Vector2{-12, 12}, 10); }, kWhite.WithAlpha(0.8f));
    }
});

}  // namespace
