// The beat every progress simulation keeps: half-second periods over the round.
#include <vector>

#include "match/fake_player_manager.h"

ko::Routine FakePlayerManager::DoPeriods(float roundTimeCount, PeriodStep step, bool eliminateAtTimeOver) {
    float timer = 0;
    const float deltaTime = 0.5f;
    while (timer < roundTimeCount) {
        co_await ko::WaitForSeconds{deltaTime};
        timer += deltaTime;
        if (step) {
            // A copy: the ranking reorders the list, and a step may decide a participant.
            for (PlayerInfo* info : std::vector<PlayerInfo*>(playerInfos))
                if (IsSimulatedInPlay(*info)) step(*info, timer);
        }
        SortPlayerRank();
    }
    FinishTimeOver(eliminateAtTimeOver);
}
