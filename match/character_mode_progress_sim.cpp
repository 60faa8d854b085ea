// The red light and glass bridge progress simulations. There the opponents are characters
// that move their own records; the simulation only keeps time, records bridge finishers and
// keeps the ranking.
#include "match/fake_player_manager.h"

ko::Routine FakePlayerManager::DoCRModeProgressSim(float roundTimeCount) {
    return DoPeriods(roundTimeCount, nullptr, false);
}

ko::Routine FakePlayerManager::DoCBModeProgressSim(float roundTimeCount) {
    // The jumpers announce themselves; here they only get their finishing time. Opponents
    // still on the bridge at the time-out are the mode's business.
    return DoPeriods(
        roundTimeCount,
        [](PlayerInfo& info, float timer) {
            if (info.progress < 1) return;
            info.state = PlayerProgressState::Win;
            info.winTimeCost = timer;
        },
        false);
}
