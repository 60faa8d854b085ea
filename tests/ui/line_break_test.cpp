// Where wrapped texts break, in the languages whose rules differ most: Korean at spaces,
// Japanese and Chinese at phrase ends, never before closing punctuation or small kana.
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/line_breaks.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/utf8.h"
#include "ui_fixture.h"

using namespace ko;

namespace {

std::vector<char32_t> Chars(const std::string& s) {
    std::u32string cps = utf8::Decode(s);
    return {cps.begin(), cps.end()};
}

std::string Encode(char32_t cp) {
    std::string out;
    utf8::Append(out, cp);
    return out;
}

// The text with a '|' at every place a line may start.
std::string Marked(const std::string& s) {
    std::vector<char32_t> cps = Chars(s);
    std::vector<BreakRank> ranks = LineBreakRanks(cps);
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (ranks[i] != BreakRank::None) out += '|';
        out += Encode(cps[i]);
    }
    return out;
}

TEST(LineBreaks, EachLanguageBreaksWhereItsReadersExpect) {
    struct Case {
        const char* text;
        const char* lang;
        const char* breaks;
    };
    const Case cases[] = {
        {"Run on green, freeze", "en", "Run |on |green, |freeze"},
        // Korean keeps its words: no break between the syllables of 차지하세요.
        {"\uc2dc\uc98c \uc6b0\uc2b9\uc744 \ucc28\uc9c0\ud558\uc138\uc694!", "ko",
         "\uc2dc\uc98c |\uc6b0\uc2b9\uc744 |\ucc28\uc9c0\ud558\uc138\uc694!"},
        // Neither the prolonged sound mark nor small kana nor the closing mark starts a line.
        {"\u30b7\u30fc\u30ba\u30f3\u3061\u3087\u3063\u3068\uff01", "ja",
         "\u30b7\u30fc|\u30ba|\u30f3|\u3061\u3087\u3063|\u3068\uff01"},
        {"\u8d5b\u5b63\uff08\u7b2c\u4e00\uff09\u3002", "zh", "\u8d5b|\u5b63|\uff08\u7b2c|\u4e00\uff09\u3002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LineBreakLanguage(Chars(c.text)), c.lang);
        EXPECT_EQ(Marked(c.text), c.breaks);
    }
}

class LineBreakLayoutTest : public UiTest {
protected:
    // The lines of `text` wrapped at `share` of its unwrapped width.
    std::vector<std::string> Lines(const std::string& text, float share) {
        TextStyle style;
        style.size = 40;
        std::vector<StyledChar> chars = ParseRichText(text, style, false);
        float full = LayoutText(chars, ui.font(), 0, 1, style).width;
        TextLayout laid = LayoutText(chars, ui.font(), full * share, 1, style);
        std::vector<std::string> lines;
        for (const LaidLine& line : laid.lines) {
            std::string s;
            for (const LaidGlyph& g : line.glyphs) s += Encode(g.ch.cp);
            lines.push_back(s);
        }
        return lines;
    }
};

TEST_F(LineBreakLayoutTest, WrappedLinesEndAtPhrasesNotInsideWords) {
    ASSERT_TRUE(ui.font().hasFaces());
    struct Case {
        const char* text;
        float share;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Japanese: after the kana that close a phrase, not inside 制覇 (a kanji word).
        {"6\u3064\u306e\u30b2\u30fc\u30e0\u3092\u52dd\u3061\u629c\u3044\u3066\u30b7\u30fc\u30ba\u30f3\u3092"
         "\u5236"
         "\u8987\u3057\u3088\u3046\uff01",
         0.8f,
         {"6\u3064\u306e\u30b2\u30fc\u30e0\u3092\u52dd\u3061\u629c\u3044\u3066\u30b7\u30fc\u30ba\u30f3\u3092",
          "\u5236\u8987\u3057\u3088\u3046\uff01"}},
        // Not inside 生き残ろう (a verb with its kana), but after 最後まで.
        {"\u30b2\u30fc\u30e0\u3092\u9078\u3093\u3067\u6700\u5f8c\u307e\u3067\u751f\u304d\u6b8b\u308d"
         "\u3046\uff01",
         0.85f,
         {"\u30b2\u30fc\u30e0\u3092\u9078\u3093\u3067\u6700\u5f8c\u307e\u3067",
          "\u751f\u304d\u6b8b\u308d\u3046\uff01"}},
        // Korean: at a space, not inside 차지하세요.
        {"\uc5ec\uc12f \uac8c\uc784\uc744 \uc5f0\uc18d\uc73c\ub85c \uc0b4\uc544\ub0a8\uc544 \uc2dc\uc98c "
         "\uc6b0\uc2b9\uc744 \ucc28\uc9c0\ud558\uc138\uc694!",
         0.9f,
         {"\uc5ec\uc12f \uac8c\uc784\uc744 \uc5f0\uc18d\uc73c\ub85c \uc0b4\uc544\ub0a8\uc544 \uc2dc\uc98c "
          "\uc6b0\uc2b9\uc744 ",
          "\ucc28\uc9c0\ud558\uc138\uc694!"}},
        // A word longer than the line still breaks where it overflows.
        {"Supercalifragilistic", 0.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines = Lines(c.text, c.share);
        if (c.lines.empty()) {
            ASSERT_GE(lines.size(), 2u);
            std::string joined;
            for (const std::string& l : lines) joined += l;
            EXPECT_EQ(joined, c.text);
            continue;
        }
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
