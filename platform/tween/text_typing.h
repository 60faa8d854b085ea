#pragma once
// Types a text into a Text widget, one character after another. Characters are whole UTF-8
// code points; with the widget's rich text on, markup tags appear with the character after
// them, never in pieces. The empty text and each longer prefix show for equal parts of the
// duration, the full text for the last part, so an endless loop of "..." shows "", ".",
// "..", "..." in turn:
//
//   tween::TypeText(dots, "...", 1.2f).SetLoops(-1);
#include <string>

#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace ko::tween {

Tween TypeText(Text& text, std::string fullText, float duration);

}  // namespace ko::tween
