/*
 * Grades each gap between characters by how well a line could break there. LineBreakLanguage picks
 * a language from the scripts in the text, the line-break library marks the possible breaks under
 * that language's rules, and LineBreakRanks then rejects or grades them by the characters on both
 * sides. An entry describes the gap before its own character, so the first one stays None.
 */
#include "platform/ui/line_breaks.h"

#include <linebreak.h>

#include <mutex>

namespace ko {

namespace {

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}
bool IsHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x309F;
}
bool IsKatakana(char32_t c) {
    return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
bool IsHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           c == 0x3005;
}
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B;
}
// Small kana and the prolonged sound mark: line-break class CJ.
bool IsConditionalJapaneseStarter(char32_t c) {
    switch (c) {
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x308E:
        case 0x3095:
        case 0x3096:
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x30EE:
        case 0x30F5:
        case 0x30F6:
        case 0x30FC:
            return true;
        default:
            return (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF67 && c <= 0xFF70);
    }
}
// Ends a phrase: sentence and clause punctuation, Latin or East Asian.
bool EndsPhrase(char32_t c) {
    switch (c) {
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case 0x3001:
        case 0x3002:
        case 0xFF01:
        case 0xFF0C:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x3011:
        case 0x2026:
            return true;
        default:
            return false;
    }
}

// A particle: one kana that closes a phrase after a word (シーズンを|制覇).
bool IsParticle(char32_t c) {
    switch (c) {
        case U'を':
        case U'に':
        case U'が':
        case U'は':
        case U'で':
        case U'と':
        case U'も':
        case U'の':
        case U'へ':
        case U'や':
            return true;
        default:
            return false;
    }
}

// Whether the kana before `i` end a phrase: two or more of them (最後まで|生き残ろう), or a
// particle; a lone other kana between kanji is part of the word (生き残ろう).
bool KanaEndPhrase(const std::vector<char32_t>& text, size_t i) {
    // Counts the hiragana directly before the gap. In 生き残ろう the gap before 残 has a run of one, き,
    // which is no particle, so no phrase ends there.
    size_t run = 0;
    for (size_t j = i; j > 0 && IsHiragana(text[j - 1]); --j) ++run;
    // The run of one must be tested first: it proves that there is a character before the gap to
    // look up.
    return run >= 2 || (run == 1 && IsParticle(text[i - 1]));
}

}  // namespace

// The first Hangul or kana decides at once, while Han is only remembered, because Japanese and
// Korean texts can contain it too: 最後まで starts with kanji but gives "ja". An empty text gives
// "en".
std::string_view LineBreakLanguage(const std::vector<char32_t>& text) {
    bool han = false;
    for (char32_t c : text) {
        if (IsHangul(c)) return "ko";
        if (IsHiragana(c) || IsKatakana(c)) return "ja";
        han = han || IsHan(c);
    }
    return han ? "zh" : "en";
}

std::vector<BreakRank> LineBreakRanks(const std::vector<char32_t>& text) {
    static std::once_flag ready;
    // The library's tables are set up once, even when several threads arrive here together.
    std::call_once(ready, [] { init_linebreak(); });

    std::vector<BreakRank> ranks(text.size(), BreakRank::None);
    if (text.size() < 2) return ranks;
    std::string_view lang = LineBreakLanguage(text);
    // The library takes a C string, and a string_view does not promise a terminator.
    std::string tag(lang);
    std::vector<utf32_t> units(text.begin(), text.end());
    std::vector<char> after(text.size());
    set_linebreaks_utf32(units.data(), units.size(), tag.c_str(), after.data());

    bool korean = lang == "ko", eastAsian = lang == "ja" || lang == "zh";
    for (size_t i = 1; i < text.size(); ++i) {
        char32_t prev = text[i - 1], next = text[i];
        // The library reports the break after a character, so the gap before i is found at i - 1.
        char rule = after[i - 1];
        // Handled before the filters below, so a forced break holds in Korean text and before
        // small kana too.
        if (rule == LINEBREAK_MUSTBREAK) {
            ranks[i] = BreakRank::Mandatory;
            continue;
        }
        if (rule != LINEBREAK_ALLOWBREAK) continue;
        // Small kana never start a line here, whatever comes before them, even where the library
        // would allow it.
        if (IsConditionalJapaneseStarter(next)) continue;
        bool afterSpace = IsSpace(prev);
        if (korean && !afterSpace) continue;  // Korean keeps its words whole
        // Tested before the script rules, so a space or closing punctuation outranks them. In
        // シーズンを制覇 the gap after を passes the next test instead and also becomes Phrase.
        if (afterSpace || EndsPhrase(prev)) {
            ranks[i] = BreakRank::Phrase;
        } else if (eastAsian && IsHiragana(prev) && !IsHiragana(next) && KanaEndPhrase(text, i)) {
            ranks[i] = BreakRank::Phrase;  // the kana that end a phrase, before the next word
        } else if (eastAsian && ((IsHan(prev) && IsHan(next)) || (IsKatakana(prev) && IsKatakana(next)))) {
            // Two kanji or two katakana in a row may well belong to one word: the gap inside 制覇
            // gets this rank, while an allowed one between 残 and ろ falls to the last case.
            ranks[i] = BreakRank::InWord;
        } else {
            ranks[i] = BreakRank::Allowed;
        }
    }
    return ranks;
}

}  // namespace ko
