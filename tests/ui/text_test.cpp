/*
 * Checks text from the font up to the drawn vertices: which scripts the faces cover, how widths
 * are measured, how rich text tags are parsed, how lines wrap, and how glyphs, outlines and the
 * atlas come out in the draw list. Measuring tests ask the font directly, while drawing tests
 * create a label, call Draw() and look at vertex bounds, counts, colours or texture coordinates.
 * Labels are changed between draws, so each Draw() has to reflect the current fields.
 */
#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"
#include "ui_fixture.h"

using namespace ko;

namespace {

class TextTest : public UiTest {
protected:
    Font& font() { return ui.font(); }

    // Puts the label in the middle of a new canvas. A width of 600 spans x 540 - 300 to 540 + 300,
    // which is where the 240..840 in the tests below comes from.
    Text& MakeText(std::string s, Vector2 size, int fontSize = 40) {
        auto& t = MakeBox(MakeCanvas(), {0.5f, 0.5f}, {}, size, "label").gameObject().AddComponent<Text>();
        t.text = std::move(s);
        t.fontSize = fontSize;
        return t;
    }
};

TEST_F(TextTest, TheSystemFacesAreFoundAndCoverEveryScript) {
    ASSERT_TRUE(font().hasFaces());
    std::vector<std::string> names = font().faceNames();
    EXPECT_EQ(names.front(), "DejaVuSans.ttf");
    EXPECT_NE(std::find(names.begin(), names.end(), "DroidSansFallbackFull.ttf"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "NanumGothic.ttf"), names.end());
    struct Case {
        const char* what;
        char32_t cp;
    };
    for (Case c : {Case{"latin", U'W'}, Case{"accented", U'é'}, Case{"cyrillic", U'Ж'},
                   Case{"chinese", U'中'}, Case{"japanese kana", U'あ'}, Case{"korean", U'한'}}) {
        EXPECT_TRUE(font().HasGlyph(c.cp)) << c.what;
        // Both weights are rendered, since a character that works in regular could still fail in
        // bold.
        for (bool bold : {false, true}) {
            const GlyphImage* g = font().Glyph(c.cp, 32, bold);
            ASSERT_NE(g, nullptr) << c.what;
            EXPECT_FALSE(g->empty) << c.what;
        }
    }
    EXPECT_FALSE(font().HasGlyph(U'\U0010FFFD'));  // private use: nobody draws it
    // Ideographs are full width; a Latin letter is not.
    EXPECT_NEAR(font().Advance(U'中', 40, false), 40, 2);
    EXPECT_LT(font().Advance(U'i', 40, false), 20);
}

TEST_F(TextTest, WiderTextsMeasureWider) {
    struct Side {
        const char* text;
        int size;
        bool bold;
    };
    struct Case {
        Side narrow, wide;
    };
    // Within a pair just one thing differs: the letters, the length, the weight or the size. The
    // last pair differs by a single size step, which the shrinking rule in the next test depends
    // on.
    const Case cases[] = {
        {{"iiii", 40, false}, {"WWWW", 40, false}},
        {{"Hello", 40, false}, {"Hello world", 40, false}},
        {{"Привет", 40, false}, {"Привет мир", 40, false}},
        {{"日本", 40, false}, {"日本語", 40, false}},
        {{"Start", 40, false}, {"Start", 40, true}},
        {{"Go", 40, false}, {"Go", 41, false}},
    };
    for (const Case& c : cases)
        EXPECT_LT(font().MeasureAdvances(c.narrow.text, c.narrow.size, c.narrow.bold),
                  font().MeasureAdvances(c.wide.text, c.wide.size, c.wide.bold))
            << c.narrow.text << " / " << c.wide.text;
    float at40 = font().MeasureAdvances("Knockout", 40, false);
    EXPECT_NEAR(font().MeasureAdvances("Knockout", 80, false), 2 * at40, 0.1f * at40);
}

TEST_F(TextTest, FitToWidthShrinkStopsAtTheFirstFittingSizeOrAtOne) {
    // The label rule: from the design size down by one while the advances exceed the width.
    auto shrink = [&](const std::string& text, int size, float width) {
        while (font().MeasureAdvances(text, size, false) > width && size > 1) --size;
        return size;
    };
    const std::string text = "Игроков осталось: 12";
    int fitted = shrink(text, 60, 300);
    EXPECT_LT(fitted, 60);
    EXPECT_LE(font().MeasureAdvances(text, fitted, false), 300);
    // One size larger must still be too wide, which proves that the loop stopped at the first size
    // that fits and did not run past it.
    EXPECT_GT(font().MeasureAdvances(text, fitted + 1, false), 300);
    EXPECT_EQ(shrink(text, 60, 1), 1);  // cannot fit: stops at 1
    EXPECT_GT(font().MeasureAdvances(text, 1, false), 0);
}

TEST_F(TextTest, WithoutAFaceTextsMeasureWithAFixedAdvanceAndAreNotDrawn) {
    std::vector<std::string> warnings;
    auto old = Debug::SetSink([&](std::string_view line) { warnings.emplace_back(line); });
    ui.SetFontFaces({{"/nonexistent/face.ttf"}, {}});
    EXPECT_FALSE(font().hasFaces());
    // The old sink goes back before the first ASSERT, which leaves the test at once on failure;
    // the lambda refers to the local `warnings` and must not outlive it.
    Debug::SetSink(old);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/nonexistent/face.ttf"), std::string::npos);
    // Without a face a Latin letter counts as half the font size, 3 * 20 = 60, and an ideograph as
    // the full size, 2 * 40 = 80.
    EXPECT_FLOAT_EQ(font().MeasureAdvances("abc", 40, false), 60);
    EXPECT_FLOAT_EQ(font().MeasureAdvances("中文", 40, false), 80);
    MakeText("Hello", {400, 100});
    EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(TextTest, RichTextStylesRunsAndShowsUnknownTagsAsWritten) {
    TextStyle base{40, false, Color::white()};
    auto chars = ParseRichText("a<color=#FF0000>b<b>c</b></color><size=20>d</size>e", base);
    // Tags produce no characters of their own, so only a, b, c, d and e remain. Styles nest: c is
    // bold and keeps the red of the outer tag, and e is back at the base size.
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].color, Color::white());
    EXPECT_EQ(chars[1].color, Color::Hex(0xFF0000));
    EXPECT_FALSE(chars[1].bold);
    EXPECT_TRUE(chars[2].bold);
    EXPECT_EQ(chars[2].color, Color::Hex(0xFF0000));
    EXPECT_EQ(chars[3].size, 20);
    EXPECT_EQ(chars[4].size, 40);

    struct Case {
        const char* in;
        const char* shown;
    };
    // A tag is hidden only if it is understood. Unknown names, a closing tag with nothing open and
    // a colour of the wrong length stay as text, while a valid tag that is never closed is still
    // hidden. An invalid byte becomes U+FFFD.
    for (Case c : {Case{"<b>Win</b> 3/10", "Win 3/10"}, Case{"a < b > c", "a < b > c"},
                   Case{"<foo>x</foo>", "<foo>x</foo>"}, Case{"</b>x", "</b>x"},
                   Case{"<color=#12>x</color>", "<color=#12>x</color>"}, Case{"<size=30>open", "open"},
                   Case{"a\xFF<b>b", "a\uFFFDb"}, Case{"<color=#00FF0080>半</color>", "半"}}) {
        EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
    }
    auto& t = MakeText("<b>Go</b>", {200, 100});
    EXPECT_EQ(t.displayedText(), "Go");
    t.richText = false;
    EXPECT_EQ(t.displayedText(), "<b>Go</b>");
    t.fontSize = 0;  // bad data draws as size 1 instead of failing
    EXPECT_GT(t.GetPreferredWidth(), 0);
    for (const UiVertex& v : Draw().vertices) EXPECT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y));
}

TEST_F(TextTest, LongTextsWrapInsideTheirRect) {
    auto& t = MakeText("The quick brown fox jumps over the lazy dog", {300, 100});
    float oneLine = t.GetPreferredWidth();
    // The preferred width is that of the unwrapped text, even though the rect is only 300 wide.
    EXPECT_NEAR(oneLine, font().MeasureAdvances(t.text, 40, false), 0.01f);
    float lineHeight = font().Metrics(40, false).lineHeight;
    int lines = static_cast<int>(std::round(t.GetPreferredHeight() / lineHeight));
    // Breaking at words leaves space unused at line ends, so the width divided by 300 gives only a
    // lower limit for the number of lines.
    EXPECT_GE(lines, static_cast<int>(std::ceil(oneLine / 300)));
    EXPECT_LE(lines, 4);
    t.wrap = false;
    EXPECT_NEAR(t.GetPreferredHeight(), lineHeight, 0.01f);

    // Ideographs break anywhere.
    t.wrap = true;
    t.text = "我们一起玩游戏吧朋友们";  // 11 full-width characters, about 440 units
    // Seven characters of 40 units fit in 300, which leaves four for the second line.
    EXPECT_NEAR(t.GetPreferredHeight(), 2 * lineHeight, 0.01f);

    // Every drawn glyph stays inside the rect's width (x 390..690).
    t.text = "The quick brown fox jumps over the lazy dog";
    t.alignment = TextAnchor::MiddleLeft;
    Rect r = VertexBounds(Draw());
    // The slack of 4 is there because a glyph's image may reach slightly past its advance.
    EXPECT_GE(r.x, 390 - 4);
    EXPECT_LE(r.x + r.width, 690 + 4);
}

TEST_F(TextTest, DrawnGlyphsUseTheAtlasAndFollowTheAlignment) {
    auto& t = MakeText("Hi", {600, 200}, 60);  // rect x 240..840
    t.alignment = TextAnchor::MiddleLeft;
    UiDrawList list = Draw();
    // Each glyph is a quad of four vertices. With an outline there are five layers, so the count
    // further down is 5 * 8 = 40.
    ASSERT_EQ(list.vertices.size(), 8u);  // two glyphs
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, font().atlas().texture());
    Rect left = VertexBounds(list);
    EXPECT_NEAR(left.x, 240, 8);

    t.alignment = TextAnchor::MiddleRight;
    Rect right = VertexBounds(Draw());
    EXPECT_NEAR(right.x + right.width, 840, 8);

    t.outline = true;
    EXPECT_EQ(Draw().vertices.size(), 40u);  // four outline copies under the glyphs

    // Screens of half the size draw the same text at half the size.
    t.outline = false;
    input.SetScreenSize(540, 960);
    Rect small = VertexBounds(Draw());
    EXPECT_NEAR(small.width, right.width / 2, 2);
}

// A fading outlined text: where the four outline copies overlap they must cover as much as
// the glyphs' own fade allows, not leave a dark halo behind faint letters.
TEST_F(TextTest, AnOutlineFadesWithItsText) {
    auto& t = MakeText("Hi", {600, 200}, 60);
    t.outline = true;
    t.outlineColor = Color(0, 0, 0, 0.85f);
    auto copyAlpha = [&](float fade) {
        t.color = Color(1, 1, 1, fade);
        UiDrawList list = Draw();
        EXPECT_EQ(list.vertices.size(), 40u);
        return list.vertices.front().color.a;  // the first outline copy
    };
    // Each layer lets 1 - a of the background through, so four stacked copies let through (1 -
    // a)^4.
    auto unionOfFour = [](float a) { return 1.0f - std::pow(1.0f - a, 4.0f); };
    EXPECT_NEAR(copyAlpha(1.0f), 0.85f, 1e-4f) << "a text at full strength keeps its outline";
    float full = unionOfFour(0.85f);
    // Simply multiplying the alphas is not enough. At fade 0.3 each copy would have 0.255 and the
    // four together would cover 0.69 instead of 0.30; the copies need about 0.085 each.
    for (float fade : {0.75f, 0.3f, 0.05f})
        EXPECT_NEAR(unionOfFour(copyAlpha(fade)), full * fade, 1e-3f) << fade;
}

TEST_F(TextTest, AGrowingAtlasKeepsEarlierGlyphsInPlace) {
    // Enough distinct glyphs at a large size to grow the atlas during one draw.
    std::string many;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 60; ++cp) {
        // Builds the three-byte UTF-8 form by hand, with a closing zero so that it can be appended
        // as a C string. U+4E00 becomes E4 B8 80.
        char buf[4] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (cp & 0x3F)), 0};
        many += buf;
    }
    auto& t = MakeText(many, {1000, 1800}, 90);
    t.alignment = TextAnchor::UpperLeft;
    // Read before the first draw, because drawing is what fills the atlas and makes it grow.
    int before = font().atlas().texture()->height;
    UiDrawList first = Draw();
    EXPECT_GT(font().atlas().texture()->height, before);
    UiDrawList second = Draw();  // nothing new to render
    ASSERT_EQ(first.vertices.size(), second.vertices.size());
    // The first list holds glyphs placed both before and after the growth. If growing moved or
    // rescaled the early ones, their coordinates would differ from those of the second draw.
    for (size_t i = 0; i < first.vertices.size(); ++i)
        ASSERT_EQ(first.vertices[i].uv, second.vertices[i].uv) << i;
}

}  // namespace
