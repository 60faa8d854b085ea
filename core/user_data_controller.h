#pragma once
// Everything the game remembers between launches. Static accessors over the persisted
// store; nothing is cached here, so a read always returns the latest write.
#include <string>
#include <string_view>

#include "core/game_mode.h"
#include "core/localize.h"

class UserDataController {
public:
    // Key names. Existing installations hold data under them: never rename.
    static constexpr std::string_view KEY_LV = "Lv";
    static constexpr std::string_view KEY_VIBRATE = "Vibrate";
    static constexpr std::string_view KEY_IS_RATING_REQUESTED = "IsRatingRequested";
    static constexpr std::string_view KEY_PlayCount = "WinCount";  // counts every result, won or lost
    static constexpr std::string_view KEY_WinCountForAI = "WinCountForAI";  // + "_" + GameMode member name
    static constexpr std::string_view KEY_SeasonId = "SeasonId";
    static constexpr std::string_view KEY_LvInSeason = "LvInSeason";
    static constexpr std::string_view KEY_AlivePlayerCount = "AlivePlayerCount";
    static constexpr std::string_view KEY_SeasonModeList = "SeasonModeList";
    static constexpr std::string_view Key_HomePageIndex = "HomePageIndex";
    static constexpr std::string_view Key_HomeChosenMode = "HomeChosenMode";

    UserDataController() = delete;

    static int GetLv();
    static void SetLv(int newLv);

    static bool GetVibrate();
    static void SetVibrate(bool b);

    static bool IsRatingRequested();
    static void SetRatingRequest(bool isRequested);

    // Matches that reached their result screen.
    static int PlayCount();
    static void SetPlayCount();  // one more

    // Consecutive wins in a mode.
    static int GetWinCountForAI(GameMode gameMode);
    static void AddWinCountForAI(GameMode gameMode);
    static void ResetWinCountForAI(GameMode gameMode);
    // The opponents' level for the next match of the mode: half the streak, 0 to 5.
    static int GetAIDifficulty(GameMode gameMode);

    static int GetSeasonId();
    static void SetSeasonId(int newSeason);
    static int GetLvInSeason();
    static void SetLvInSeason(int newLvInSeason);
    static int GetAlivePlayerCount();
    static void SetAlivePlayerCount(int count);
    static std::string GetSeasonModeList();
    static void SetSeasonModeList(std::string_view strModeList);

    static int GetHomePageIndex();
    static void SetHomePageIndex(int pageIndex);
    // The mode last picked on a home page (0: none), so its tile is the one selected again.
    static int GetHomeChosenMode();
    static void SetHomeChosenMode(int mode);

    // The chosen language; on first launch the device's language, which is then stored.
    static Localize GetLocalLanguage();
    static void SetLocalLanguage(Localize localize);

    // Makes every pending change durable now.
    static void SaveAllData();
};
