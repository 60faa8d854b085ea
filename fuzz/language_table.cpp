// A language table is outside input (a translator's file): any bytes must load without a
// crash, and the full load through a text resource must see exactly what the parser sees.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/localization/language_setting.h"
#include "platform/engine/engine.h"

namespace {

void Fail(const char* what, const std::string& key) {
    std::fprintf(stderr, "language table: %s (key \"%s\")\n", what, key.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ko::Debug::SetSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::optional<ko::Engine> engine;  // one per process: the engine is a singleton
    if (!engine) engine.emplace();
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto table = LanguageSetting::ParseTable(text, "fuzz");
    for (const auto& [key, value] : table) (void)ko::Format(value, "Zoë", 3, 2.5f);

    // The game's own path: the table as the resource "Language/English".
    ko::Resources::RegisterText("Language/English", text);
    LanguageSetting::SetLanguage(Localize::English);
    LanguageSetting::mLanguageDic.clear();
    LanguageSetting::GetUILocalDataToDic();
    if (LanguageSetting::mLanguageDic != table) Fail("loaded table differs from the parsed one", "");
    for (const auto& [key, value] : table)
        if (LanguageSetting::GetString(key) != value) Fail("GetString differs from the table", key);
    // These load the table afresh on every call: one key is enough.
    if (!table.empty()) {
        const auto& [key, value] = *table.begin();
        if (LanguageSetting::GetStringWithLanguageAndKey("English", key) != value)
            Fail("GetStringWithLanguageAndKey differs from the table", key);
        if (LanguageSetting::GetString(key, Localize::English) != value)
            Fail("GetString of a named language differs from the table", key);
    }
    if (!table.count("Common_Join") &&
        LanguageSetting::GetString("Common_Join", Localize::English) != "Common_Join")
        Fail("a missing key does not show as itself", "Common_Join");
    LanguageSetting::mLanguageDic.clear();
    return 0;
}
