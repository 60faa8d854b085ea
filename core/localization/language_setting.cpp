/*
 * Serves interface texts by key from one cached table for the current language. The first lookup
 * reads the stored language and loads its table; SetLanguageAndRefresh stores a new choice,
 * reloads the table and then has the registered labels fetch their texts again. Lookups that name
 * a language load that table on each call and leave the cache alone.
 */
#include "core/localization/language_setting.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/localization/label_local.h"
#include "core/user_data_controller.h"
#include "platform/engine/engine.h"

Localize LanguageSetting::mLanguage = Localize::English;
std::unordered_map<std::string, std::string> LanguageSetting::mLanguageDic;
std::vector<LabelLocal*> LanguageSetting::mLabelLocalList;

namespace {

std::unordered_map<std::string, std::string> LoadTable(std::string_view memberName) {
    if (memberName.empty() || !ko::Engine::Exists()) return {};
    std::string path = "Language/" + std::string(memberName);
    auto text = ko::Resources::LoadText(path);
    if (!text) {
        ko::Debug::LogWarning("language table " + path + " not found");
        return {};
    }
    return LanguageSetting::ParseTable(*text, path);
}

std::string Lookup(const std::unordered_map<std::string, std::string>& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? key : it->second;
}

}  // namespace

std::unordered_map<std::string, std::string> LanguageSetting::ParseTable(std::string_view json,
                                                                         std::string_view name) {
    std::unordered_map<std::string, std::string> table;
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // takes the warning path below.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        ko::Debug::LogWarning("language table " + std::string(name) +
                              " is not a JSON object; texts show their keys");
        return table;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.value().is_string()) table.emplace(it.key(), it.value().get<std::string>());
    return table;
}

std::string LanguageSetting::GetString(const std::string& key) {
    if (mLanguageDic.empty()) InitLanguage();  // a table that failed to load is retried
    return Lookup(mLanguageDic, key);
}

std::string LanguageSetting::GetString(const std::string& key, Localize language) {
    return Lookup(LoadTable(LocalizeName(language)), key);
}

std::string LanguageSetting::GetStringWithLanguageAndKey(const std::string& language,
                                                         const std::string& keyStr) {
    if (!LocalizeFromName(language)) return {};  // only member names name tables
    auto table = LoadTable(language);
    auto it = table.find(keyStr);
    return it == table.end() ? std::string() : it->second;
}

// Looks only at the table already in memory and does not load one, so before the first load it is
// false for every key.
bool LanguageSetting::HasString(const std::string& key) {
    return mLanguageDic.count(key) != 0;
}

void LanguageSetting::InitLanguage() {
    // An empty table is the only mark of not being loaded, so a table without string members is
    // read again on the next lookup.
    if (!mLanguageDic.empty()) return;
    GetLanguage();
    mLanguageDic.clear();
    GetUILocalDataToDic();
}

void LanguageSetting::GetLanguage() {
    mLanguage = UserDataController::GetLocalLanguage();
}

void LanguageSetting::GetUILocalDataToDic() {
    mLanguageDic = LoadTable(LocalizeName(mLanguage));
}

// Changes the number only: the loaded table and the labels stay as they are, and an InitLanguage
// that still has to load replaces it with the stored language.
void LanguageSetting::SetLanguage(Localize language) {
    mLanguage = language;
}

void LanguageSetting::SetLanguageAndRefresh(Localize language) {
    // Stored before the reload: if the new table comes back empty, the next GetString runs
    // InitLanguage, which takes the language from the store.
    UserDataController::SetLocalLanguage(language);
    mLanguage = language;
    mLanguageDic.clear();
    GetUILocalDataToDic();
    RefreshLabelLocal();
}

void LanguageSetting::AddLabelLocal(LabelLocal* label) {
    if (label) mLabelLocalList.push_back(label);
}

void LanguageSetting::RemoveLabelLocal(LabelLocal* label) {
    auto& l = mLabelLocalList;
    l.erase(std::remove(l.begin(), l.end(), label), l.end());
}

void LanguageSetting::RefreshLabelLocal() {
    // A label's refresh may register or drop labels; walk a copy.
    std::vector<LabelLocal*> labels = mLabelLocalList;
    // Each label is looked up in the current list before the call, because an earlier label's
    // refresh may have removed it.
    for (LabelLocal* label : labels)
        if (std::find(mLabelLocalList.begin(), mLabelLocalList.end(), label) != mLabelLocalList.end())
            label->OnLocalize();
}
