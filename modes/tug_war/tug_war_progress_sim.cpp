// The tug-of-war progress simulation: opponents pull well or badly at random, and the team
// whose summed progress is clearly ahead moves the rope its way.
#include "modes/tug_war/tug_war_progress_sim.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "modes/tug_war/tug_war_events.h"
#include "platform/engine/random.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kSumBias = 0.0001f;     // keeps the ratios finite
constexpr float kLeadRatio = 1.05f;     // a team must lead by 5 % to move the rope
constexpr float kMinPullShare = 0.03f;  // of the lobby size, before the rope moves at all

// A member routine that owns its object through its parameter, so the object lives exactly as
// long as the routine (the simulator stops it with the match).
class TugWarProgress {
public:
    explicit TugWarProgress(FakePlayerManager& simulator) : sim(simulator) {}
    static ko::Routine Start(FakePlayerManager& simulator, float roundTimeCount) {
        auto self = std::make_unique<TugWarProgress>(simulator);
        TugWarProgress& progress = *self;
        return progress.Run(std::move(self), roundTimeCount);
    }

private:
    ko::Routine Run(std::unique_ptr<TugWarProgress> self, float roundTimeCount);
    FakePlayerManager& sim;
};

ko::Routine TugWarProgress::Run(std::unique_ptr<TugWarProgress>, float roundTimeCount) {
    float timer = 0;
    const float deltaTime = 1.0f;

    while (timer < roundTimeCount) {
        co_await ko::WaitForSeconds{deltaTime};
        timer += deltaTime;

        float sumOne = 0;
        float sumTwo = 0;
        for (PlayerInfo* info : std::vector<PlayerInfo*>(sim.PlayerInfos())) {
            if (FakePlayerManager::IsSimulatedInPlay(*info)) {
                int r = ko::Random::Range(0, 3);
                float d = (1.0f / roundTimeCount) * info->efficiency;
                info->UpdateProgress(r == 0 ? info->progress - d : info->progress + d);
            }
            if (info->team == PlayerTeam::One) sumOne += info->progress;
            if (info->team == PlayerTeam::Two) sumTwo += info->progress;
        }
        sumOne += kSumBias;
        sumTwo += kSumBias;

        if (sumOne + sumTwo >= static_cast<float>(sim.MaxPlayerCount()) * 0.5f * kMinPullShare * 2) {
            if (sumOne / sumTwo >= kLeadRatio) {
                EventCenter::Broadcast(eGameEvent_Mode4TW_MoveToTeamOne);
            } else if (sumTwo / sumOne >= kLeadRatio) {
                EventCenter::Broadcast(eGameEvent_Mode4TW_MoveToTeamTwo);
            }
        }
        sim.SortPlayerRank();
    }
    sim.FinishTimeOver(false);
}

}  // namespace

void RunTugWarProgressSimulation(FakePlayerManager& simulator, float roundTimeCount) {
    simulator.StartCoroutine(TugWarProgress::Start(simulator, roundTimeCount));
}
