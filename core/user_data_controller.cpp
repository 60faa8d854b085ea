#include "core/user_data_controller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/mode_table.h"
#include "platform/device/system_language.h"
#include "platform/engine/format.h"
#include "platform/store/prefs.h"

namespace {

constexpr std::string_view kLocalLanguageKey = "MG_LocalLanguage";
constexpr int kNoLanguage = -1;
constexpr int kMaxAIDifficulty = 5;
// Stored values are read back within what they can mean: a damaged or hand-edited save can
// then neither show nonsense ("-1 alive") nor overflow when the game adds one to a count.
constexpr int kMaxCount = 1'000'000'000;  // levels, matches, streaks, seasons: never reached in play
constexpr int kFieldSize = 456;           // a season starts with this many alive
constexpr int kFinalists = 2;             // and its last level always has these

// First match wins, so "chinesetraditional" must come before "chinese".
constexpr std::array<std::pair<std::string_view, Localize>, 11> kSystemLanguages = {{
    {"chinesetraditional", Localize::Traditional},
    {"chinese", Localize::Chinese},
    {"english", Localize::English},
    {"japanese", Localize::Japanese},
    {"spanish", Localize::Spain},
    {"portuguese", Localize::Portugal},
    {"korean", Localize::Korean},
    {"french", Localize::French},
    {"german", Localize::German},
    {"russian", Localize::Russian},
    {"italian", Localize::Italian},
}};

ko::Store& Store() {
    return ko::Prefs::Get();
}

int GetIntWithin(std::string_view key, int defaultValue, int low, int high) {
    return std::clamp(Store().GetInt(key, defaultValue), low, high);
}

bool GetBool(std::string_view key, bool defaultValue) {
    // Only a stored 1 is true; a 2 or a -1 reads as false even where the default is true, because
    // the default covers just an absent key.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

// The member's name as the persisted keys spell it; a number outside the table reads as
// its digits.
std::string GameModeName(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    return row ? row->keyName : std::to_string(static_cast<std::int32_t>(mode));
}

// The getter, the increment and the reset all build their key here, so they address the same
// entry. A mode numbered 42 without a table row would use "WinCountForAI_42".
std::string WinCountKey(GameMode mode) {
    return ko::Format("{0}_{1}", UserDataController::KEY_WinCountForAI, GameModeName(mode));
}

Localize LanguageOfSystem() {
    std::string name = ko::SystemLanguageName();
    for (const auto& [part, language] : kSystemLanguages) {
        // A substring test, so a longer system name that contains "german" still gives German. It
        // is case-sensitive and the table is lowercase; a name that matches nothing, the empty one
        // included, falls through to English.
        if (name.find(part) != std::string::npos) return language;
    }
    return Localize::English;
}

}  // namespace

int UserDataController::GetLv() {
    return GetIntWithin(KEY_LV, 1, 1, kMaxCount);
}
void UserDataController::SetLv(int newLv) {
    Store().SetInt(KEY_LV, newLv);
}

bool UserDataController::GetVibrate() {
    return GetBool(KEY_VIBRATE, true);
}
void UserDataController::SetVibrate(bool b) {
    SetBool(KEY_VIBRATE, b);
}

bool UserDataController::IsRatingRequested() {
    return GetBool(KEY_IS_RATING_REQUESTED, false);
}
void UserDataController::SetRatingRequest(bool isRequested) {
    SetBool(KEY_IS_RATING_REQUESTED, isRequested);
}

int UserDataController::PlayCount() {
    return GetIntWithin(KEY_PlayCount, 0, 0, kMaxCount);
}
void UserDataController::SetPlayCount() {
    Store().SetInt(KEY_PlayCount, PlayCount() + 1);
}

int UserDataController::GetWinCountForAI(GameMode gameMode) {
    return GetIntWithin(WinCountKey(gameMode), 0, 0, kMaxCount);
}

void UserDataController::AddWinCountForAI(GameMode gameMode) {
    Store().SetInt(WinCountKey(gameMode), GetWinCountForAI(gameMode) + 1);
}

void UserDataController::ResetWinCountForAI(GameMode gameMode) {
    // Stores a 0 instead of deleting the key; either way the mode's next AI level is 0.
    Store().SetInt(WinCountKey(gameMode), 0);
}

// Integer division drops the odd win: streaks of 0 and 1 give 0, 5 gives 2, 10 gives 5, and 25
// gives 12, which the clamp cuts to 5.
int UserDataController::GetAIDifficulty(GameMode gameMode) {
    // Clamped below too: a negative stored streak must not give a negative opponent level.
    return std::clamp(GetWinCountForAI(gameMode) / 2, 0, kMaxAIDifficulty);
}

int UserDataController::GetSeasonId() {
    return GetIntWithin(KEY_SeasonId, 1, 1, kMaxCount);
}
void UserDataController::SetSeasonId(int newSeason) {
    Store().SetInt(KEY_SeasonId, newSeason);
}

// Read as stored: the season record repairs a level outside 1..6 (and stores the repair).
int UserDataController::GetLvInSeason() {
    return Store().GetInt(KEY_LvInSeason, 1);
}
void UserDataController::SetLvInSeason(int newLvInSeason) {
    Store().SetInt(KEY_LvInSeason, newLvInSeason);
}

int UserDataController::GetAlivePlayerCount() {
    return GetIntWithin(KEY_AlivePlayerCount, kFieldSize, kFinalists, kFieldSize);
}
void UserDataController::SetAlivePlayerCount(int count) {
    Store().SetInt(KEY_AlivePlayerCount, count);
}

std::string UserDataController::GetSeasonModeList() {
    return Store().GetString(KEY_SeasonModeList, "2_1_4_3_5_6");
}
void UserDataController::SetSeasonModeList(std::string_view strModeList) {
    Store().SetString(KEY_SeasonModeList, strModeList);
}

// Read as stored: the home screen repairs a page out of range (and stores the repair).
int UserDataController::GetHomePageIndex() {
    return Store().GetInt(Key_HomePageIndex, 1);
}
void UserDataController::SetHomePageIndex(int pageIndex) {
    Store().SetInt(Key_HomePageIndex, pageIndex);
}
int UserDataController::GetHomeChosenMode() {
    return Store().GetInt(Key_HomeChosenMode, 0);
}
void UserDataController::SetHomeChosenMode(int mode) {
    Store().SetInt(Key_HomeChosenMode, mode);
}

Localize UserDataController::GetLocalLanguage() {
    int stored = Store().GetInt(kLocalLanguageKey, kNoLanguage);
    // A number that names no language (a damaged value) counts as not chosen yet, so the
    // language table is never looked up under a name that does not exist.
    if (IsLocalize(stored)) return static_cast<Localize>(stored);
    Localize detected = LanguageOfSystem();
    // Storing the detected language settles it: a later change of the device's language no longer
    // changes the game's.
    SetLocalLanguage(detected);
    return detected;
}

// The enum's number is what persists, so renumbering Localize would change the language of
// existing installations.
void UserDataController::SetLocalLanguage(Localize localize) {
    Store().SetInt(kLocalLanguageKey, static_cast<int>(localize));
}

void UserDataController::SaveAllData() {
    Store().Save();
}
