// The red light and glass bridge progress simulations. There the opponents are characters
// that move their own records; the simulation only keeps time, records bridge finishers and
// keeps the ranking.
#include <vector>

#include "match/fake_player_manager.h"

ko::Routine FakePlayerManager::DoCRModeProgressSim(float roundTimeCount) {
    float timer = 0;
    const float deltaTime = 0.5f;
    while (timer < roundTimeCount) {
        co_await ko::WaitForSeconds{deltaTime};
        timer += deltaTime;
        SortPlayerRank();
    }
    FinishTimeOver(false);
}

ko::Routine FakePlayerManager::DoCBModeProgressSim(float roundTimeCount) {
    float timer = 0;
    const float deltaTime = 0.5f;
    while (timer < roundTimeCount) {
        co_await ko::WaitForSeconds{deltaTime};
        timer += deltaTime;
        // The jumpers announce themselves; here they only get their finishing time.
        for (PlayerInfo* info : std::vector<PlayerInfo*>(playerInfos)) {
            if (IsSimulatedInPlay(*info) && info->progress >= 1) {
                info->state = PlayerProgressState::Win;
                info->winTimeCost = timer;
            }
        }
        SortPlayerRank();
    }
    FinishTimeOver(false);  // opponents still on the bridge are the mode's business
}
