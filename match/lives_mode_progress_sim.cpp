// The marble, card and marble-wall progress simulations: every opponent has a few lives
// that elimination checks take away; a check it passes makes it a survivor.
#include <unordered_map>
#include <vector>

#include "match/fake_player_manager.h"
#include "platform/engine/random.h"

namespace {

struct LivesCheck {
    int lives = 0;
    float timer = 0;
    float interval = 0;  // drawn once, then repeats
};

}  // namespace

ko::Routine FakePlayerManager::DoMGModeProgressSim(float roundTimeCount) {
    return DoLivesModeProgressSim(roundTimeCount, {6, 0.2f, false});
}

ko::Routine FakePlayerManager::DoCGModeProgressSim(float roundTimeCount) {
    return DoLivesModeProgressSim(roundTimeCount, {6, 0.1f, true});
}

ko::Routine FakePlayerManager::DoMWModeProgressSim(float roundTimeCount) {
    return DoLivesModeProgressSim(roundTimeCount, {3, 0.1f, true});
}

ko::Routine FakePlayerManager::DoLivesModeProgressSim(float roundTimeCount, LivesRule rule) {
    float timer = 0;
    const float deltaTime = 0.5f;
    const float standardInterval = roundTimeCount / static_cast<float>(rule.lives);

    std::unordered_map<const PlayerInfo*, LivesCheck> checks;
    for (PlayerInfo* info : std::vector<PlayerInfo*>(playerInfos)) {
        checks[info] = {rule.lives, 0,
                        ko::Random::Range(rule.intervalStartPercent * standardInterval, standardInterval)};
        co_await ko::WaitForSeconds{0.01f};
    }

    while (timer < roundTimeCount) {
        co_await ko::WaitForSeconds{deltaTime};
        timer += deltaTime;
        for (PlayerInfo* info : std::vector<PlayerInfo*>(playerInfos)) {
            auto check = checks.find(info);
            if (!IsSimulatedInPlay(*info) || check == checks.end()) continue;
            LivesCheck& c = check->second;
            c.timer += deltaTime;
            if (c.timer >= c.interval) {
                if (info->IsLose()) {
                    if (--c.lives <= 0) {
                        info->state = PlayerProgressState::Lose;
                        Announce("Common_Fail", *info);
                    }
                } else {
                    info->state = PlayerProgressState::Win;
                    Announce("Common_Survived", *info);
                }
                c.timer = 0;
            }
        }
        SortPlayerRank();
    }
    FinishTimeOver(rule.eliminateAtTimeOver);
}
