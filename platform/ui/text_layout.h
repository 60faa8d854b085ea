#pragma once
// Lines of styled characters: broken at newlines and, with a width, wrapped where Unicode's
// line-breaking rules allow, preferring the ends of phrases (platform/ui/line_breaks.h); a
// word longer than the line is broken where it overflows.
// Coordinates are canvas units from the block's top-left corner, y up (baselines negative).
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"

namespace ko {

struct LaidGlyph {
    StyledChar ch;
    float x = 0;  // pen position from the line's start
};

struct LaidLine {
    std::vector<LaidGlyph> glyphs;
    float width = 0;  // without trailing spaces
    float baseline = 0;
    float height = 0;
};

struct TextLayout {
    std::vector<LaidLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // top of the first line to the bottom of the last
};

// `maxWidth` <= 0: no wrapping. `base` sizes empty lines.
TextLayout LayoutText(const std::vector<StyledChar>& chars, Font& font, float maxWidth, float lineSpacing,
                      const TextStyle& base);

}  // namespace ko
