#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/line_breaks.h"

namespace ko {

namespace {

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

// A wrapped line ends at the allowed break that reads best: the latest one of the highest
// rank that still fills at least this share of the line; failing that, the latest allowed.
constexpr float kFullEnough = 0.5f;

struct LineBuilder {
    Font& font;
    float maxWidth;
    std::vector<std::vector<StyledChar>> lines;

    float Advance(const StyledChar& c) const { return font.Advance(c.cp, c.size, c.bold); }

    // Breaks one paragraph (no newlines) into lines.
    void Paragraph(const std::vector<StyledChar>& chars) {
        if (maxWidth <= 0 || chars.empty()) {
            lines.push_back(chars);
            return;
        }
        std::vector<char32_t> cps;
        cps.reserve(chars.size());
        for (const StyledChar& c : chars) cps.push_back(c.cp);
        std::vector<BreakRank> ranks = LineBreakRanks(cps);

        size_t start = 0;
        // pen[i - start]: the width of [start, i), without the spaces that would end the line.
        std::vector<float> pen{0.0f};
        float width = 0, visible = 0;
        for (size_t i = start; i < chars.size(); ++i) {
            float w = Advance(chars[i]);
            if (i > start && !IsSpace(chars[i].cp) && visible + (width - visible) + w > maxWidth) {
                size_t cut = Cut(ranks, pen, start, i);
                lines.emplace_back(chars.begin() + static_cast<long>(start),
                                   chars.begin() + static_cast<long>(cut));
                // The next line starts at the cut: measure what moves down again.
                start = cut;
                pen.assign(1, 0.0f);
                width = visible = 0;
                for (size_t j = start; j < i; ++j) {
                    width += Advance(chars[j]);
                    if (!IsSpace(chars[j].cp)) visible = width;
                    pen.push_back(visible);
                }
            }
            width += w;
            if (!IsSpace(chars[i].cp)) visible = width;
            pen.push_back(visible);
        }
        lines.emplace_back(chars.begin() + static_cast<long>(start), chars.end());
    }

    // Where the line [start, overflow) is cut, so that [cut, ...) moves down.
    size_t Cut(const std::vector<BreakRank>& ranks, const std::vector<float>& pen, size_t start,
               size_t overflow) const {
        for (int rank = static_cast<int>(BreakRank::Mandatory); rank >= static_cast<int>(BreakRank::InWord);
             --rank) {
            for (size_t j = overflow; j > start; --j) {
                if (static_cast<int>(ranks[j]) < rank) continue;
                if (pen[j - start] >= maxWidth * kFullEnough) return j;
                break;  // earlier ones of this rank fill the line even less
            }
        }
        for (size_t j = overflow; j > start; --j)
            if (ranks[j] != BreakRank::None) return j;
        return overflow;  // a word longer than the line breaks where it overflows
    }
};

}  // namespace

TextLayout LayoutText(const std::vector<StyledChar>& chars, Font& font, float maxWidth, float lineSpacing,
                      const TextStyle& base) {
    LineBuilder b{font, maxWidth, {}};
    std::vector<StyledChar> paragraph;
    for (const StyledChar& c : chars) {
        if (c.cp == U'\n') {
            b.Paragraph(paragraph);
            paragraph.clear();
        } else if (c.cp != U'\r') {
            paragraph.push_back(c);
        }
    }
    b.Paragraph(paragraph);

    TextLayout out;
    float top = 0;
    for (size_t i = 0; i < b.lines.size(); ++i) {
        const auto& chs = b.lines[i];
        LaidLine line;
        float ascent = 0, height = 0;
        if (chs.empty()) {
            FontMetrics m = font.Metrics(base.size, base.bold);
            ascent = m.ascent;
            height = m.lineHeight;
        }
        float pen = 0, visible = 0;
        for (const StyledChar& c : chs) {
            FontMetrics m = font.Metrics(c.size, c.bold);
            ascent = std::max(ascent, m.ascent);
            height = std::max(height, m.lineHeight);
            line.glyphs.push_back({c, pen});
            pen += font.Advance(c.cp, c.size, c.bold);
            if (!IsSpace(c.cp)) visible = pen;
        }
        line.width = visible;
        line.baseline = top - ascent;
        line.height = height;
        out.width = std::max(out.width, line.width);
        bool last = i + 1 == b.lines.size();
        float step = last ? height : height * lineSpacing;
        top -= step;
        out.height += step;
        out.lines.push_back(std::move(line));
    }
    return out;
}

}  // namespace ko
