#pragma once
// A simulated runner of the red light mode. It hears the doll's phases, draws a temperament
// at every green light and follows a small action plan (run, wait, stop) with random delays,
// steering its navigation agent toward the end area. It keeps its own record: progress,
// survival at the finish line, and elimination when it moves while watched or is still on
// the field at the time-out.
#include "match/player_info.h"
#include "modes/ai/ai_logic.h"
#include "modes/ai/round_state.h"
#include "modes/red_light/red_light_game_state.h"

class AILogicPuppet : public AILogic {
public:
    PlayerInfo* playerInfo = nullptr;  // the simulator's record
    ko::Ref<ko::GameObject> endlineTrans;
    float distanceFromStartToEnd = 0;
    RoundState roundstate = RoundState::Normal;
    bool InMonitor = false;
    bool IsDead = false;
    bool WinGame = false;

    float WiseRate() const;
    float RecklessRate() const;
    float OvercautionRate() const;
    // The temperament a draw `r` in [0, 1] picks with this runner's rates.
    RoundState RoundStateFor(float r) const;

    void ChangeToState(RedLightGameState state, float stateTime);
    void Dead();

    void OnEnterWriting(float d);
    void OnEnterTurningToFront(float d);
    void OnEnterMonitor(float d);
    void OnEnterTurningToBack(float d);
    void OnTimeOver();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void Tick(float deltaTime) override;
    void UpdateAnimator() override;

private:
    // The character's own object, whose x decides the finish.
    ko::Transform& RunnerRoot() const;
    void Announce(const char* key) const;
};
