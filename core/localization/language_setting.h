#pragma once
// The current interface language and its text table. Every visible run-time text is
// looked up here by key; a missing key shows as the key itself.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/localize.h"

class LabelLocal;

class LanguageSetting {
public:
    static std::string GetString(const std::string& key);
    // Loads `language`'s table afresh (not cached); the key itself when absent.
    static std::string GetString(const std::string& key, Localize language);
    static std::string GetStringWithKey(const std::string& key) { return GetString(key); }
    // Loads "Language/<language>" afresh; empty when the key or the table is missing.
    static std::string GetStringWithLanguageAndKey(const std::string& language, const std::string& keyStr);
    static bool HasString(const std::string& key);

    static void InitLanguage();
    static void GetLanguage();
    static void GetUILocalDataToDic();
    static void SetLanguage(Localize language);
    static void SetLanguageAndRefresh(Localize language);

    static void AddLabelLocal(LabelLocal* label);
    static void RemoveLabelLocal(LabelLocal* label);
    static void RefreshLabelLocal();

    static Localize mLanguage;
    static std::unordered_map<std::string, std::string> mLanguageDic;
    static std::vector<LabelLocal*> mLabelLocalList;

    // Parses one table: a JSON object of strings. Anything else gives an empty table and a
    // log line; members that are not strings are skipped.
    static std::unordered_map<std::string, std::string> ParseTable(std::string_view json,
                                                                   std::string_view name);
};
