// The boss fight's home picture: the boss's crown.
#include "content/shell/mode_picture_painter.h"
#include "core/mode_table.h"

namespace {

using namespace shell_content;

const bool kPictured = ModeTable::ProvideHomeSymbol(GameMode::BossFight, [](ko::Texture& t) {
    Painter p(t);
    p.Bold(
        [](Vector2 q) {
            // Taking the smaller of two distances joins the shapes, so band and spikes become one
            // crown with a single outline.
            float band = Box(q, {128, 84}, {80, 22}, 6);
            // The outer spikes mirror each other about x = 128: 66 to either side, tilted 14 and
            // -14.
            float spikes = std::min({Box(q, {62, 140}, {14, 52}, 8, 14), Box(q, {128, 150}, {15, 62}, 8),
                                     Box(q, {194, 140}, {14, 52}, 8, -14)});
            return std::min(band, spikes);
        },
        kYellow);
    // Painted after the crown, so the jewel lies on top of the band.
    p.Fill([](Vector2 q) { return Disc(q, {128, 84}, 11); }, kRed);
});

}  // namespace
