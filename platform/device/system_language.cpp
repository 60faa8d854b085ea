/*
 * Turns locale codes into English language names and finds the user's own by asking a pinned name,
 * then SDL's preference list, then the environment. Both sources pass their codes to
 * LanguageNameOfLocale, which looks up the first subtag in a table and uses the rest only to tell
 * traditional from simplified Chinese. "unknown" is the shared no-answer value, and it is what
 * makes SDL yield to the environment.
 */
#include "platform/device/system_language.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace ko {
namespace {

constexpr std::string_view kUnknown = "unknown";

// ISO 639 codes (two-letter, plus the three-letter forms of the game's own languages).
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "afrikaans"},  {"ar", "arabic"},      {"be", "belarusian"}, {"bg", "bulgarian"},
    {"ca", "catalan"},    {"cs", "czech"},       {"da", "danish"},     {"de", "german"},
    {"el", "greek"},      {"en", "english"},     {"es", "spanish"},    {"et", "estonian"},
    {"eu", "basque"},     {"fa", "persian"},     {"fi", "finnish"},    {"fo", "faroese"},
    {"fr", "french"},     {"he", "hebrew"},      {"hi", "hindi"},      {"hr", "croatian"},
    {"hu", "hungarian"},  {"id", "indonesian"},  {"in", "indonesian"}, {"is", "icelandic"},
    {"it", "italian"},    {"iw", "hebrew"},      {"ja", "japanese"},   {"ko", "korean"},
    {"lt", "lithuanian"}, {"lv", "latvian"},     {"ms", "malay"},      {"nb", "norwegian"},
    {"nl", "dutch"},      {"nn", "norwegian"},   {"no", "norwegian"},  {"pl", "polish"},
    {"pt", "portuguese"}, {"ro", "romanian"},    {"ru", "russian"},    {"sk", "slovak"},
    {"sl", "slovenian"},  {"sr", "serbian"},     {"sv", "swedish"},    {"th", "thai"},
    {"tr", "turkish"},    {"uk", "ukrainian"},   {"vi", "vietnamese"}, {"zh", "chinese"},
    {"chi", "chinese"},   {"zho", "chinese"},    {"eng", "english"},   {"jpn", "japanese"},
    {"spa", "spanish"},   {"por", "portuguese"}, {"kor", "korean"},    {"fra", "french"},
    {"fre", "french"},    {"deu", "german"},     {"ger", "german"},    {"rus", "russian"},
    {"ita", "italian"},
};

std::optional<std::string>& Override() {
    static std::optional<std::string> name;
    return name;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "zh_Hant_TW" -> {"zh", "hant", "tw"}.
std::vector<std::string> Subtags(std::string_view locale) {
    // Without either mark the search gives npos and substr keeps the whole text.
    locale = locale.substr(0, locale.find_first_of(".@"));  // drop the encoding and modifier
    std::vector<std::string> tags;
    while (!locale.empty()) {
        size_t end = locale.find_first_of("_-");
        // An end of 0 is an empty piece from a leading or doubled separator; it is skipped, so
        // "zh__TW" gives "zh", "tw".
        if (end != 0) tags.push_back(Lower(locale.substr(0, end)));
        // Needed for termination: npos + 1 wraps to 0, so the line below would remove nothing.
        if (end == std::string_view::npos) break;
        locale.remove_prefix(end + 1);
    }
    return tags;
}

// An explicit script outranks the region, hence two passes: "zh_Hans_HK" is simplified despite
// "hk", while "zh_HK" is traditional. Index 0 is the language itself.
bool IsTraditionalChinese(const std::vector<std::string>& tags) {
    for (size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == "hant") return true;
        if (tags[i] == "hans") return false;
    }
    for (size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo") return true;
    }
    return false;
}

std::string FromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::string(kUnknown);
    std::string found(kUnknown);
    // SDL ends the list with an entry whose language is null. Entries without a name in the table
    // are passed over in favour of the next preference.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        // The country may be null. It is joined on because Chinese needs it: "zh" with "TW"
        // becomes "zh_TW".
        if (l->country) code += std::string("_") + l->country;
        if (std::string name = LanguageNameOfLocale(code); name != kUnknown) {
            found = std::move(name);
            break;
        }
    }
    SDL_free(locales);
    return found;
}

std::string FromEnvironment() {
    // The order in which POSIX lets these decide the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides alone; if its language has no name,
        // the answer is "unknown" and the later ones are not tried.
        if (value && *value) return LanguageNameOfLocale(value);
    }
    return std::string(kUnknown);
}

}  // namespace

std::string LanguageNameOfLocale(std::string_view locale) {
    std::vector<std::string> tags = Subtags(locale);
    if (tags.empty()) return std::string(kUnknown);
    // The portable locale's messages are English.
    if (tags[0] == "c" || tags[0] == "posix") return "english";
    auto it = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                           [&](const auto& entry) { return entry.first == tags[0]; });
    if (it == std::end(kLanguages)) return std::string(kUnknown);
    // "zh_TW.UTF-8" arrives here as "zh", "tw" and becomes "chinesetraditional"; "zh_CN" stays
    // "chinese".
    if (it->second == "chinese" && IsTraditionalChinese(tags)) return "chinesetraditional";
    return std::string(it->second);
}

std::string SystemLanguageName() {
    // A pinned name is returned as given, without a look at the table, even if it is empty or
    // "unknown".
    if (const auto& pinned = Override()) return *pinned;
    std::string name = FromSdl();
    return name != kUnknown ? name : FromEnvironment();
}

void SetSystemLanguageOverride(std::optional<std::string> name) {
    Override() = std::move(name);
}

}  // namespace ko
