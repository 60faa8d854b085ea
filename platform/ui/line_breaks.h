#pragma once
// Where a line of text may be broken, from Unicode's line-breaking rules (UAX #14, through
// libunibreak), with the tailorings this game's languages need:
//   - Korean breaks between words only (at spaces), not between syllables;
//   - small kana and the prolonged sound mark never start a line (UAX #14's default, strict
//     resolution of class CJ, which the packaged libunibreak resolves loosely);
//   - Japanese and Chinese rank the allowed breaks, so that a wrapped line ends after a
//     phrase (a space, punctuation, a run of kana before a word) rather than inside a word of
//     kanji or katakana, where a break is taken only when nothing else fits.
// The language is told by the text itself: Hangul is Korean, kana Japanese, Han alone Chinese.
#include <cstdint>
#include <string_view>
#include <vector>

namespace ko {

enum class BreakRank : uint8_t {
    None = 0,    // no break here
    InWord = 1,  // allowed, but inside a word of kanji or katakana: the last resort
    Allowed = 2,
    Phrase = 3,  // after a space, punctuation, or a phrase's kana
    Mandatory = 4,
};

// ranks[i] says whether a line may start at text[i] (i >= 1); ranks[0] is None. The result
// has text.size() entries.
std::vector<BreakRank> LineBreakRanks(const std::vector<char32_t>& text);

// The language tag the rules are applied with ("ko", "ja", "zh" or "en").
std::string_view LineBreakLanguage(const std::vector<char32_t>& text);

}  // namespace ko
