#include "platform/ui/text_layout.h"

#include <algorithm>

namespace ko {

namespace {

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

bool BreaksAround(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

struct LineBuilder {
    Font& font;
    float maxWidth;
    std::vector<std::vector<StyledChar>> lines;
    std::vector<StyledChar> line;

    float Width(const std::vector<StyledChar>& l, size_t end) const {
        float w = 0;
        for (size_t i = 0; i < end; ++i) w += font.Advance(l[i].cp, l[i].size, l[i].bold);
        return w;
    }

    // Where the line may be cut so that [cut, end) moves down; 0 when nowhere.
    static size_t LastBreak(const std::vector<StyledChar>& l) {
        for (size_t i = l.size(); i-- > 1;) {
            if (IsSpace(l[i - 1].cp) && !IsSpace(l[i].cp)) return i;
            if (BreaksAround(l[i].cp) || BreaksAround(l[i - 1].cp)) return i;
        }
        return 0;
    }

    void Add(const StyledChar& c) {
        if (maxWidth > 0 && !line.empty() && !IsSpace(c.cp)) {
            float w = Width(line, line.size()) + font.Advance(c.cp, c.size, c.bold);
            if (w > maxWidth) {
                std::vector<StyledChar> probe = line;
                probe.push_back(c);
                size_t cut = LastBreak(probe);
                if (cut == 0 || cut > line.size()) cut = line.size();
                std::vector<StyledChar> rest(line.begin() + static_cast<long>(cut), line.end());
                line.resize(cut);
                lines.push_back(std::move(line));
                line = std::move(rest);
            }
        }
        line.push_back(c);
    }

    void EndLine() {
        lines.push_back(std::move(line));
        line.clear();
    }
};

}  // namespace

TextLayout LayoutText(const std::vector<StyledChar>& chars, Font& font, float maxWidth, float lineSpacing,
                      const TextStyle& base) {
    LineBuilder b{font, maxWidth, {}, {}};
    for (const StyledChar& c : chars) {
        if (c.cp == U'\n')
            b.EndLine();
        else if (c.cp != U'\r')
            b.Add(c);
    }
    b.EndLine();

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
