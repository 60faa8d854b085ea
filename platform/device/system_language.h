#pragma once
// The device's interface language, by its English name in lower case ("german", "chinese"
// for simplified and "chinesetraditional" for traditional Chinese, "english" ...), the form
// the game matches its languages against.
#include <optional>
#include <string>
#include <string_view>

namespace ko {

// The user's first preferred language that has a name, from SDL's preferred locales and
// else from LC_ALL / LC_MESSAGES / LANG; "unknown" when none can be told.
std::string SystemLanguageName();

// The English name of one locale code: "zh_TW.UTF-8" -> "chinesetraditional", "pt-BR" ->
// "portuguese", "C" -> "english"; "unknown" for a code without a name here.
std::string LanguageNameOfLocale(std::string_view locale);

// Makes SystemLanguageName() answer `name` until cleared with nullopt (tests, tools).
void SetSystemLanguageOverride(std::optional<std::string> name);

}  // namespace ko
