// The lives progress simulation: every opponent has a few lives that elimination checks take
// away; a check it passes makes it a survivor. Modes play it with several lives (their rows
// say how many); the generic simulation is the same with one life, checked by 95 % of the
// round.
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

ko::Routine FakePlayerManager::DoBaseModeProgressSim(float roundTimeCount, float failChkDeltaTime,
                                                     float failChkStartPercent) {
    return DoLivesModeProgressSim(roundTimeCount, {1, failChkStartPercent, true, failChkDeltaTime});
}

ko::Routine FakePlayerManager::DoLivesModeProgressSim(float roundTimeCount, LivesRule rule) {
    const float span = rule.span > 0 ? rule.span : roundTimeCount / static_cast<float>(rule.lives);

    // Keyed by record: the ranking reorders the list every period, the checks stay with
    // their participant.
    std::unordered_map<const PlayerInfo*, LivesCheck> checks;
    for (PlayerInfo* info : std::vector<PlayerInfo*>(playerInfos)) {
        checks[info] = {rule.lives, 0, ko::Random::Range(rule.intervalStartPercent * span, span)};
        co_await ko::WaitForSeconds{0.01f};
    }

    co_await DoPeriods(
        roundTimeCount,
        [this, &checks](PlayerInfo& info, float) {
            auto check = checks.find(&info);
            if (check == checks.end()) return;
            LivesCheck& c = check->second;
            c.timer += 0.5f;
            if (c.timer < c.interval) return;
            c.timer = 0;
            if (!info.IsLose()) {
                info.state = PlayerProgressState::Win;
                Announce("Common_Survived", info);
            } else if (--c.lives <= 0) {
                info.state = PlayerProgressState::Lose;
                Announce("Common_Fail", info);
            }
        },
        rule.eliminateAtTimeOver);
}
