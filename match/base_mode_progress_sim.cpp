// The base progress simulation: every opponent gets one survive-or-fail check at a moment of
// its own. Serves the modes whose opponents are not modelled any further.
#include <unordered_map>
#include <vector>

#include "match/fake_player_manager.h"
#include "platform/engine/random.h"

namespace {

struct FailCheck {
    float timer = 0;
    float interval = 0;
};

}  // namespace

ko::Routine FakePlayerManager::DoBaseModeProgressSim(float roundTimeCount, float failChkDeltaTime,
                                                     float failChkStartPercent) {
    float timer = 0;
    const float deltaTime = 0.5f;

    // Keyed by record: the ranking reorders the list every period, the checks stay with
    // their participant.
    std::unordered_map<const PlayerInfo*, FailCheck> checks;
    for (PlayerInfo* info : std::vector<PlayerInfo*>(playerInfos)) {
        checks[info] = {0, ko::Random::Range(failChkStartPercent * failChkDeltaTime, failChkDeltaTime)};
        co_await ko::WaitForSeconds{0.01f};
    }

    while (timer < roundTimeCount) {
        co_await ko::WaitForSeconds{deltaTime};
        timer += deltaTime;
        for (PlayerInfo* info : std::vector<PlayerInfo*>(playerInfos)) {
            auto check = checks.find(info);
            if (!IsSimulatedInPlay(*info) || check == checks.end()) continue;
            FailCheck& c = check->second;
            c.timer += deltaTime;
            if (c.timer >= c.interval) {
                if (info->IsLose()) {
                    info->state = PlayerProgressState::Lose;
                    Announce("Common_Fail", *info);
                } else {
                    info->state = PlayerProgressState::Win;
                    Announce("Common_Survived", *info);
                }
                c.timer = 0;
            }
        }
        SortPlayerRank();
    }
    FinishTimeOver(true);
}
