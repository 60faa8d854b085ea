// The shipped language tables, read the way the game reads them: one JSON object of texts per
// language. A translator's slip (a lost key, a dropped {0}, a table pasted from another language)
// would otherwise only show up on a phone screen as a raw key or an unfilled placeholder.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

struct Language {
    const char* member;     // table name, as the language enumeration spells it
    const char* neverUses;  // characters of the other Chinese script: a sign of a pasted table
};

constexpr Language kLanguages[] = {
    {"Chinese", "這個們時間選擇開關設語進級賽說話還讓給對錯綠紅燈為發動點擊敗輪題覽載網絡連試評謝歡過來"},
    {"English", ""},
    {"Japanese", ""},
    {"Spain", ""},
    {"Portugal", ""},
    {"Korean", ""},
    {"French", ""},
    {"German", ""},
    {"Russian", ""},
    {"Italian", ""},
    {"Traditional", "这个们时间选择开关设语进级赛说话还让给对错绿红灯为发动点击败轮题览载网络连试评谢欢过来"},
};

// Keys the game's code looks up, with the placeholders it fills.
const std::map<std::string, std::set<int>> kCodeKeys = {
    {"PlayerName_You", {}},  {"Common_Join", {0}},        {"Common_Survived", {0}}, {"Common_Fail", {0}},
    {"Common_Join_You", {}}, {"Common_Survived_You", {}}, {"Common_Fail_You", {}},  {"Common_Season", {0}},
    {"Mode_Tips_1", {}},     {"Mode_Tips_1_1", {}},       {"Mode_Tips_3", {}},      {"Mode_Tips_4", {}},
    {"Mode_Tips_8", {}},     {"Mode_Tips_9", {}},         {"Mode_Tips_10", {}},     {"Light_Green", {}},
    {"Light_Red", {}},       {"CardGame_Tips_1", {}},     {"CardGame_Tips_2", {}},
};

struct Table {
    std::map<std::string, std::string> texts;
    std::vector<std::string> problems;
};

Table LoadTable(const std::string& member) {
    Table table;
    const std::string path = std::string(KNOCKOUT_SOURCE_DIR) + "/content/language/" + member + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        table.problems.push_back("cannot open " + path);
        return table;
    }
    std::ostringstream text;
    text << in.rdbuf();

    // The game's reader keeps the last of two equal keys; a duplicate is almost always a
    // copy-paste slip that silently drops one translation.
    std::set<std::string> seen;
    auto noteDuplicates = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1 && !seen.insert(parsed.get<std::string>()).second)
            table.problems.push_back("duplicate key " + parsed.get<std::string>());
        return true;
    };
    Json root;
    try {
        root = Json::parse(text.str(), noteDuplicates);
    } catch (const Json::exception& e) {
        table.problems.push_back(e.what());
        return table;
    }
    if (!root.is_object()) {
        table.problems.push_back("the table is not a JSON object");
        return table;
    }
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            table.problems.push_back(key + " is not a string");
        } else if (value.get_ref<const std::string&>().find_first_not_of(" \t\r\n") == std::string::npos) {
            table.problems.push_back(key + " is blank");
        } else {
            table.texts[key] = value.get<std::string>();
        }
    }
    return table;
}

// The {N} placeholders of a text; `error` explains braces that are neither a placeholder nor an
// escaped "{{" / "}}" (the formatter would print them as they stand).
struct Placeholders {
    std::set<int> indices;
    std::string error;
};

Placeholders ParsePlaceholders(const std::string& text) {
    Placeholders found;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '{' && c != '}') continue;
        if (i + 1 < text.size() && text[i + 1] == c) {
            ++i;
            continue;
        }
        const size_t close = c == '{' ? text.find('}', i) : std::string::npos;
        const std::string inside = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
        const bool digits = !inside.empty() && inside.size() < 4 &&
                            inside.find_first_not_of("0123456789") == std::string::npos;
        if (!digits) {
            found.error = "stray brace at byte " + std::to_string(i);
            return found;
        }
        found.indices.insert(std::stoi(inside));
        i = close;
    }
    return found;
}

std::string Describe(const std::set<int>& indices) {
    std::string out;
    for (int index : indices) out += "{" + std::to_string(index) + "}";
    return out.empty() ? "none" : out;
}

std::map<std::string, Table> LoadAll() {
    std::map<std::string, Table> tables;
    for (const Language& language : kLanguages) tables[language.member] = LoadTable(language.member);
    return tables;
}

TEST(LanguageTables, EveryLanguageTranslatesTheSameKeys) {
    const auto tables = LoadAll();
    const Table& english = tables.at("English");
    ASSERT_TRUE(english.problems.empty()) << english.problems.front();
    for (const auto& [key, placeholders] : kCodeKeys) EXPECT_TRUE(english.texts.count(key)) << key;

    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.member);
        const Table& table = tables.at(language.member);
        for (const std::string& problem : table.problems) ADD_FAILURE() << problem;
        if (table.texts.empty()) continue;  // unreadable: said above, not once per key

        for (const auto& [key, text] : english.texts)
            EXPECT_TRUE(table.texts.count(key)) << "missing " << key;
        for (const auto& [key, text] : table.texts)
            EXPECT_TRUE(english.texts.count(key)) << "not in English: " << key;

        if (language.member == std::string("English")) continue;
        // Numbers, symbols and a few loanwords read the same everywhere; a whole table of
        // English texts does not.
        size_t copies = 0;
        for (const auto& [key, text] : table.texts)
            if (auto it = english.texts.find(key); it != english.texts.end() && it->second == text) ++copies;
        EXPECT_LT(copies * 5, table.texts.size()) << copies << " texts are the English ones";

        const std::string neverUses = language.neverUses;
        for (const auto& [key, text] : table.texts) {
            std::string foreign;
            for (size_t i = 0; i < neverUses.size(); i += 3)  // each is a three-byte UTF-8 character
                if (text.find(neverUses.substr(i, 3)) != std::string::npos) foreign += neverUses.substr(i, 3);
            EXPECT_EQ(foreign, "") << key << " has characters of the other script: " << text;
        }
    }
}

TEST(LanguageTables, PlaceholdersAreTheSameAsInEnglish) {
    const auto tables = LoadAll();
    const Table& english = tables.at("English");
    ASSERT_FALSE(english.texts.empty());
    for (const auto& [key, wanted] : kCodeKeys) {
        if (!english.texts.count(key)) continue;  // reported by the key-set test
        EXPECT_EQ(Describe(ParsePlaceholders(english.texts.at(key)).indices), Describe(wanted))
            << key << " is filled by the game with " << Describe(wanted);
    }

    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.member);
        for (const auto& [key, text] : tables.at(language.member).texts) {
            const Placeholders own = ParsePlaceholders(text);
            EXPECT_EQ(own.error, "") << key << ": " << text;
            const auto it = english.texts.find(key);
            if (it == english.texts.end()) continue;
            EXPECT_EQ(Describe(own.indices), Describe(ParsePlaceholders(it->second).indices))
                << key << ": " << text;
        }
    }
}

}  // namespace
