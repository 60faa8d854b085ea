#pragma once
// Texts that must stay inside their box in every language: a label's font shrinks until its
// text fits one line of the box, and a name too long for its column ends in "…". A run
// nobody watches keeps every text whole at its design size.
#include <string>

#include "platform/ui/text.h"

namespace text_fit {

// The width `text` takes on one line at `fontSize`, in canvas units.
float Width(const std::string& text, int fontSize, bool bold);

// Sets `label.text` and the largest font size from `designSize` down (not below a third of
// it) at which the text fits `width` on one line.
void SetShrunk(ko::Text& label, const std::string& text, int designSize, float width);

// As SetShrunk for a wrapping label: the largest size at which its lines fit `height`.
void SetShrunkWrapped(ko::Text& label, const std::string& text, int designSize, float height);

// `text` as it fits `width` at `fontSize`: unchanged when it fits, else cut at a whole
// character and ended with "…".
std::string Ellipsized(const std::string& text, int fontSize, bool bold, float width);

}  // namespace text_fit
