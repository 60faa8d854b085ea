// The glass bridge's home picture: two rows of glass panels, one of them cracked.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

// The constant exists for its initializer, which hands the painting function to the mode table at
// program start.
const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::CrossBridge, [](ko::Texture& t) {
    Painter p(t);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            // The last panel, row 1 and column 1, is centred at (172, 176).
            Vector2 c{84.0f + 88.0f * static_cast<float>(col), 84.0f + 92.0f * static_cast<float>(row)};
            p.Bold([c](Vector2 q) { return Box(q, c, {36, 36}, 8); }, kTeal.WithAlpha(0.95f), 6);
        }
    // Three strokes meet at (170, 180), close to that panel's centre, and are painted last so they
    // lie over it.
    p.Fill([](Vector2 q) { return Segment(q, {150, 204}, {170, 180}, 3); }, Painter::kInk);
    p.Fill([](Vector2 q) { return Segment(q, {170, 180}, {160, 150}, 3); }, Painter::kInk);
    p.Fill([](Vector2 q) { return Segment(q, {170, 180}, {194, 166}, 3); }, Painter::kInk);
});

}  // namespace
