#include "progression/season_info.h"

#include "core/user_data_controller.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace {

constexpr int kSeasonRows = 20;

// The season lists by GameMode number; every season ends with the boss fight.
constexpr int kSeasonModes[kSeasonRows][6] = {
    {2, 1, 4, 3, 5, 10}, {1, 2, 3, 4, 7, 10}, {1, 9, 2, 8, 3, 10}, {2, 8, 3, 7, 4, 10}, {3, 7, 4, 2, 5, 10},
    {4, 6, 5, 1, 7, 10}, {5, 4, 6, 9, 8, 10}, {6, 3, 7, 8, 9, 10}, {7, 2, 8, 6, 1, 10}, {8, 1, 9, 5, 2, 10},
    {9, 8, 1, 4, 3, 10}, {1, 7, 2, 3, 4, 10}, {2, 6, 3, 1, 5, 10}, {3, 5, 4, 9, 6, 10}, {4, 3, 5, 8, 7, 10},
    {5, 2, 6, 7, 8, 10}, {6, 1, 7, 5, 9, 10}, {7, 9, 8, 4, 1, 10}, {8, 7, 9, 3, 2, 10}, {9, 6, 1, 2, 3, 10},
};

}  // namespace

SeasonInfo::SeasonInfo() {
    for (int r = 0; r < kSeasonRows; ++r)
        for (int k = 0; k < 6; ++k) gameModesReference[r][k] = static_cast<GameMode>(kSeasonModes[r][k]);
}

SeasonInfo SeasonInfo::LoadSeasonData() {
    SeasonInfo info;
    info.season = UserDataController::GetSeasonId();
    info.lvInSeason = UserDataController::GetLvInSeason();
    info.alivePlayerCount = UserDataController::GetAlivePlayerCount();
    // The game stores only levels 1..6. Any other value (a damaged save) would replay a
    // level that does not exist on every entry, so the season starts over and the repair is
    // stored at once.
    if (info.lvInSeason < 1 || info.lvInSeason > info.MaxLvInSeason) {
        ko::Debug::LogWarning(ko::Format("season: stored level {0} is not 1..{1}; season {2} starts over",
                                         info.lvInSeason, info.MaxLvInSeason, info.season));
        info.lvInSeason = 1;
        info.alivePlayerCount = info.DefaultAlivePlayerCount;
        info.SaveData();
    }
    info.curGameMode = info.GetRandomMode(info.lvInSeason);
    return info;
}

void SeasonInfo::SaveData() const {
    UserDataController::SetSeasonId(season);
    UserDataController::SetLvInSeason(lvInSeason);
    UserDataController::SetAlivePlayerCount(alivePlayerCount);
    UserDataController::SaveAllData();
}

GameMode SeasonInfo::GetRandomMode(int lv) const {
    const int levels = static_cast<int>(gameModesReference[0].size());
    // The game only stores levels 1..6; anything else is a damaged save.
    if (lv > MaxLvInSeason || lv < 1 || lv > levels) {
        ko::Debug::LogWarning("Error lv to get RandomMode: " + std::to_string(lv));
        return GameMode::CandyChallenge;
    }
    // A stored season below 1 must still pick a row.
    int row =
        static_cast<int>(((static_cast<long long>(season) - 1) % kSeasonRows + kSeasonRows) % kSeasonRows);
    return gameModesReference[row][lv - 1];
}
