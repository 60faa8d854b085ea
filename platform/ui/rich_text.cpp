/*
 * Turns marked-up UTF-8 into a flat list of characters that each carry their own size, weight and
 * colour. ParseRichText emits the plain text before a '<', then offers the tag's body to Parser,
 * whose stacks, laid over the base style, give the style of the next piece. A refused tag must
 * leave the stacks untouched, because its characters are then shown as text. StripRichText runs
 * the same parse and keeps only the code points, so both agree on what is markup.
 */
#include "platform/ui/rich_text.h"

#include <charconv>
#include <optional>

#include "platform/ui/utf8.h"

namespace ko {

namespace {

std::optional<Color> ParseColor(std::string_view v) {
    // The size check keeps a lone quote, which is both front and back, from being cut as a pair.
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        uint32_t value = 0;
        auto [p, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), value, 16);
        // from_chars stops at the first character that isn't a hex digit, so p must reach the end:
        // "#12G456" is refused instead of being read as 0x12.
        if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
        if (v.size() == 7) return Color::Hex(value);
        // The last two digits are the alpha: #FF000080 gives 0xFF0000 with 128 / 255, about 0.5.
        return Color::Hex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
    }
    struct Named {
        std::string_view name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {{"white", 0xFFFFFF},  {"black", 0x000000}, {"red", 0xFF0000},
                                       {"green", 0x00FF00},  {"blue", 0x0000FF},  {"yellow", 0xFFFF00},
                                       {"orange", 0xFFA500}, {"grey", 0x808080},  {"gray", 0x808080}};
    for (const Named& n : kNames)
        if (n.name == v) return Color::Hex(n.rgb);
    return std::nullopt;
}

std::optional<int> ParseSize(std::string_view v) {
    int value = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // Refuses trailing characters ("12px"), zero, negative numbers and values too large for an
    // int.
    if (ec != std::errc() || p != v.data() + v.size() || value <= 0) return std::nullopt;
    return value;
}

enum class Tag { Bold, Italic, Color, Size };

// Each attribute has its own stack, so tags may overlap without nesting: after <b><size=20></b>
// the size is still 20. A closing tag brings back the value beneath, or the base style once its
// stack is empty.
struct Parser {
    const TextStyle& base;
    std::vector<bool> bolds, italics;
    std::vector<Color> colors;
    std::vector<int> sizes;

    TextStyle Current() const {
        TextStyle s = base;
        if (!bolds.empty()) s.bold = true;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        return s;
    }

    // Applies the tag `body` (without the angle brackets); false when it is not markup.
    bool Apply(std::string_view body) {
        bool closing = !body.empty() && body[0] == '/';
        if (closing) body.remove_prefix(1);
        std::string_view name = body.substr(0, body.find('='));
        std::string_view value =
            body.find('=') == std::string_view::npos ? "" : body.substr(body.find('=') + 1);
        if (closing) {
            if (!value.empty()) return false;
            if (name == "b") return Pop(bolds);
            if (name == "i") return Pop(italics);
            if (name == "color") return Pop(colors);
            if (name == "size") return Pop(sizes);
            return false;
        }
        if ((name == "b" || name == "i") && value.empty()) {
            (name == "b" ? bolds : italics).push_back(true);
            return true;
        }
        if (name == "color") {
            auto c = ParseColor(value);
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        if (name == "size") {
            auto n = ParseSize(value);
            if (!n) return false;
            sizes.push_back(*n);
            return true;
        }
        return false;
    }

    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }
};

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, const TextStyle& base, bool rich) {
    std::vector<StyledChar> out;
    Parser parser{base, {}, {}, {}, {}};
    size_t i = 0;
    auto emit = [&](std::string_view piece) {
        TextStyle s = parser.Current();
        // Pieces are cut only at '<' and '>', which can't occur inside a multi-byte UTF-8
        // sequence, so no character is split.
        for (char32_t cp : utf8::Decode(piece)) out.push_back({cp, s.size, s.bold, s.color});
    };
    while (i < text.size()) {
        size_t open = rich ? text.find('<', i) : std::string_view::npos;
        if (open == std::string_view::npos) {
            emit(text.substr(i));
            break;
        }
        emit(text.substr(i, open - i));
        size_t close = text.find('>', open + 1);
        size_t nextOpen = text.find('<', open + 1);
        // The '>' must come before any further '<'. In "a < b <b>c</b>" the first '<' meets
        // another one first, so it is shown and <b> still works.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
            parser.Apply(text.substr(open + 1, close - open - 1))) {
            i = close + 1;
        } else {
            // Only the '<' is emitted and the scan resumes right after it, so the rest of a
            // refused tag is searched for markup again.
            emit(text.substr(open, 1));
            i = open + 1;
        }
    }
    return out;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const StyledChar& c : ParseRichText(text, TextStyle{}, true)) utf8::Append(out, c.cp);
    return out;
}

}  // namespace ko
