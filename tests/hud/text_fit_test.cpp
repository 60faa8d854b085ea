// A text too long for its column: the longest start of it that fits with the dots.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"
#include "ui/text_fit.h"

namespace {

// Asks for every sample text at a quarter, half, four fifths and all of its own measured width.
// Each shortened result is split back into a kept start and the dots, then tested from both sides:
// with its dots it must fit, and with one more character it must not. Together the two checks pin
// the longest fitting start without knowing any glyph's width.
const std::string kDots = "\u2026";

TEST(Ellipsized, KeepsTheLongestStartThatFitsWithTheDots) {
    ko::Engine engine;
    engine.GetSystem<ko::UiSystem>();
    struct Case {
        std::string text;
        const char* what;
    };
    const Case cases[] = {
        {"OneMoreRoundOneMoreRoundOneMoreRound", "Latin"},
        {"Игрок OneMoreRound вошёл в игру и сразу выбыл", "Cyrillic with spaces"},
        {"玩家一二三四五六七八九十加入了游戏并且马上出局了", "Chinese"},
        {"<color=#FF0000>Red</color> player number twenty seven joined", "rich text"},
        {"Broken \xE2\x82 bytes and then a long tail of words", "broken UTF-8"},
        {"word                                   tail", "a run of spaces at the cut"},
    };
    const int size = 40;
    for (const Case& c : cases) {
        float whole = text_fit::Width(c.text, size, false);
        for (float width : {whole * 0.25f, whole * 0.5f, whole * 0.8f, whole * 1.0f}) {
            std::string shown = text_fit::Ellipsized(c.text, size, false, width);
            // At the full width nothing needs cutting, so the text must come back unchanged and
            // without dots.
            if (whole <= width) {
                EXPECT_EQ(shown, c.text) << c.what;
                continue;
            }
            // Checked first because the unsigned subtraction on the next line would wrap for a
            // shorter result.
            ASSERT_GE(shown.size(), kDots.size()) << c.what;
            ASSERT_EQ(shown.substr(shown.size() - kDots.size()), kDots) << c.what;
            std::string kept = shown.substr(0, shown.size() - kDots.size());
            EXPECT_EQ(c.text.rfind(kept, 0), 0u) << c.what << ": the text's own start";
            EXPECT_TRUE(kept.empty() || kept.back() != ' ') << c.what << ": no space before the dots";
            // With nothing kept, the dots alone may be wider than the column, so no fit is
            // demanded.
            if (!kept.empty()) {
                EXPECT_LE(text_fit::Width(shown, size, false), width) << c.what;
            }
            // One more character (and the spaces before it) would not fit.
            std::string longer = c.text.substr(0, kept.size());
            std::string rest = c.text.substr(kept.size());
            do {
                size_t step = 1;
                // Steps over UTF-8 continuation bytes (10xxxxxx) so a character is added whole: a
                // three-byte Chinese one takes step from 1 to 3.
                while (step < rest.size() && (static_cast<unsigned char>(rest[step]) & 0xC0) == 0x80 &&
                       step < 4)
                    ++step;
                longer += rest.substr(0, step);
                rest = rest.substr(step);
            } while (!rest.empty() && longer.back() == ' ');
            // Once the whole text is rebuilt nothing is cut, so a width with dots would prove
            // nothing.
            if (longer.size() < c.text.size()) {
                EXPECT_GT(text_fit::Width(longer + kDots, size, false), width) << c.what << ": " << shown;
            }
        }
    }
}

}  // namespace
