// A stored save is outside input (a hand edit, a damaged disk, an older or newer game): any
// values under the game's keys must read back within what they mean, and the season the
// headless game starts from them must be one it can play. Each record of the input is five
// bytes: a key (its index in kKeys; the top bit stores the value as text instead) and a
// little-endian 32-bit value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/localize.h"
#include "core/mode_table.h"
#include "core/user_data_controller.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "progression/season_info.h"

namespace {

constexpr std::string_view kKeys[] = {
    "Lv",
    "Vibrate",
    "IsRatingRequested",
    "WinCount",
    "WinCountForAI_CandyChallenge",
    "WinCountForAI_TugWar",
    "WinCountForAI_BossFight",
    "SeasonId",
    "LvInSeason",
    "AlivePlayerCount",
    "SeasonModeList",
    "HomePageIndex",
    "MG_LocalLanguage",
};
constexpr GameMode kStreakModes[] = {GameMode::CandyChallenge, GameMode::TugWar, GameMode::BossFight};

void Fail(const char* what) {
    std::fprintf(stderr, "stored save: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ko::Debug::SetSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ko::Prefs::Close();  // an empty store in memory: the values below are all it holds
    ko::Store& store = ko::Prefs::Get();
    for (std::size_t at = 0; at + 5 <= size; at += 5) {
        const std::string key(kKeys[(data[at] & 0x7f) % std::size(kKeys)]);
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= std::uint32_t(data[at + 1 + size_t(i)]) << (8 * i);
        std::int32_t value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (data[at] & 0x80)
            store.SetString(key, std::to_string(value));
        else
            store.SetInt(key, value);
    }

    if (UserDataController::GetLv() < 1) Fail("a candy level below 1");
    if (UserDataController::PlayCount() < 0) Fail("a negative play count");
    for (GameMode mode : kStreakModes) {
        const int streak = UserDataController::GetWinCountForAI(mode);
        if (streak < 0) Fail("a negative streak");
        const int difficulty = UserDataController::GetAIDifficulty(mode);
        if (difficulty < 0 || difficulty > 5) Fail("an opponent level outside 0..5");
        UserDataController::AddWinCountForAI(mode);  // a win after the stored streak
        if (UserDataController::GetWinCountForAI(mode) < streak) Fail("a streak that went down on a win");
    }
    const int played = UserDataController::PlayCount();
    UserDataController::SetPlayCount();
    if (UserDataController::PlayCount() < played) Fail("a play count that went down on a result");
    if (!IsLocalize(static_cast<std::int32_t>(UserDataController::GetLocalLanguage())))
        Fail("a language that is not one of the game's");

    // The season the headless game enters: a level it has, a field it can show, a mode it knows.
    const SeasonInfo info = SeasonInfo::LoadSeasonData();
    if (info.season < 1) Fail("a season below 1");
    if (info.lvInSeason < 1 || info.lvInSeason > info.MaxLvInSeason) Fail("a level outside the season");
    if (info.alivePlayerCount < 2 || info.alivePlayerCount > info.DefaultAlivePlayerCount)
        Fail("an alive count that cannot be shown");
    if (!ModeTable::Find(info.curGameMode)) Fail("a season level of no mode");
    return 0;
}
