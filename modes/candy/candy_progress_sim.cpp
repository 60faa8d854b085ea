// The candy progress simulation: opponents trace their candy at their own speed, hesitate
// now and then (faults) and may break it (elimination checks).
#include "modes/candy/candy_progress_sim.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "match/fake_player_manager.h"
#include "platform/engine/random.h"

namespace {

// Each opponent has its own two clocks, one for hesitating and one for breaking the candy, with
// intervals drawn separately so that the opponents do not act in step.
struct CandyChecks {
    float failTimer = 0;
    float failInterval = 0;
    float faultTimer = 0;
    float faultInterval = 0;
};

// A member routine that owns its object through its parameter, so the object lives exactly as
// long as the routine (the simulator stops it with the match).
class CandyProgress {
public:
    explicit CandyProgress(FakePlayerManager& simulator) : sim(simulator) {}
    static ko::Routine Start(FakePlayerManager& simulator, float roundTimeCount) {
        auto self = std::make_unique<CandyProgress>(simulator);
        // Taken before the move empties `self`; moving the pointer leaves the object at the same
        // address, so the reference stays good.
        CandyProgress& progress = *self;
        return progress.Run(std::move(self), roundTimeCount);
    }

private:
    ko::Routine Run(std::unique_ptr<CandyProgress> self, float roundTimeCount);
    FakePlayerManager& sim;
};

// The unnamed parameter still lives in the coroutine's frame, which keeps `this` valid across
// every co_await and frees the object with the frame.
ko::Routine CandyProgress::Run(std::unique_ptr<CandyProgress>, float roundTimeCount) {
    const float deltaTime = 0.5f;
    std::unordered_map<const PlayerInfo*, CandyChecks> checks;
    // Iterates over a copy, because the waits inside the loop let other code run that may change
    // the simulator's list.
    for (PlayerInfo* info : std::vector<PlayerInfo*>(sim.PlayerInfos())) {
        CandyChecks& c = checks[info];
        c.failInterval = ko::Random::Range(1.0f, 2.0f);
        c.faultInterval = ko::Random::Range(1.0f, 2.0f);
        co_await ko::WaitForSeconds{0.01f};
    }

    co_await sim.DoPeriods(
        roundTimeCount,
        [this, &checks, deltaTime, roundTimeCount](PlayerInfo& info, float timer) {
            auto check = checks.find(&info);
            if (check == checks.end()) return;
            CandyChecks& c = check->second;

            bool fault = false;
            // Time advances in fixed steps of 0.5 per call, so an interval of 1.3 comes due on the
            // third call, at 1.5.
            c.faultTimer += deltaTime;
            if (c.faultTimer >= c.faultInterval) {
                c.faultTimer = 0;
                fault = info.IsFault();
            }
            // With an efficiency of 1.2 and a 60-second round, one call adds 1.2 * 0.5 / 60 =
            // 0.01. A fault costs only this step; the checks below still run.
            if (!fault) info.UpdateProgress(info.progress + info.efficiency * deltaTime / roundTimeCount);

            // Winning is tested first and returns, so an opponent who has just finished cannot
            // also lose in the same call.
            if (info.IsWin()) {
                info.state = PlayerProgressState::Win;
                info.winTimeCost = timer;
                sim.Announce("Common_Survived", info);
                return;
            }
            c.failTimer += deltaTime;
            if (c.failTimer < c.failInterval) return;
            if (info.IsLose()) {
                info.state = PlayerProgressState::Lose;
                sim.Announce("Common_Fail", info);
            }
            c.failTimer = 0;
        },
        true);
}

}  // namespace

void RunCandyProgressSimulation(FakePlayerManager& simulator, float roundTimeCount) {
    simulator.StartCoroutine(CandyProgress::Start(simulator, roundTimeCount));
}
