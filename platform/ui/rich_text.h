#pragma once
// The rich-text markup texts may carry: <b>…</b>, <i>…</i> (accepted, drawn upright),
// <color=#RRGGBB>…</color> (or #RRGGBBAA, or a plain colour name), <size=N>…</size>.
// Anything else that looks like a tag, and a closing tag with nothing open, is shown as
// written; tags left open run to the end of the text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace ko {

struct StyledChar {
    char32_t cp = 0;
    int size = 0;
    bool bold = false;
    Color color;
};

struct TextStyle {
    int size = 40;
    bool bold = false;
    Color color = Color::white();
};

// With `rich` false every character is taken literally.
std::vector<StyledChar> ParseRichText(std::string_view utf8, const TextStyle& base, bool rich = true);
// The text without its markup.
std::string StripRichText(std::string_view utf8);

}  // namespace ko
