// The hidden marble game has no folder of its own yet, so its home picture is drawn here: a
// marble in an open hand, two marbles and a question.
#include "content/shell/mode_picture_painter.h"
#include "content/shell/mode_pictures.h"

namespace shell_content {

void PaintGuessMarbleSymbol(ko::Texture& t) {
    Painter p(t);
    p.Bold([](Vector2 q) { return Disc(q, {100, 120}, 40); }, kBlue, 6);
    p.Bold([](Vector2 q) { return Disc(q, {160, 120}, 40); }, kRed, 6);
}

}  // namespace shell_content
