#pragma once
// The simulated jumper's three states: waiting on its panel, looking for the next panel, and
// the jump itself. Each reaches its jumper through AI().
#include <array>

#include "modes/ai/action_model.h"
#include "modes/glass_bridge/ai_logic_cross_bridge.h"

namespace CrossBridgeAI {

class JumperState : public ActionModel {
public:
    using ActionModel::ActionModel;
    AILogicCrossBridge* AI() const { return static_cast<AILogicCrossBridge*>(AILogic); }
};

class IdleState : public JumperState {
public:
    float stateTime = 0;
    int rate = 0;

    IdleState(::AILogic* owner, float time);
    void DoAction() override;
};

class FindTargetState : public JumperState {
public:
    float stateTime = 0;
    int rate = 0;
    std::array<int, 2> nextBridges{0, 1};  // left and right candidate

    FindTargetState(::AILogic* owner, float time);
    void DoAction() override;

    // The jumper's pace for this look: its time factor after the clock's say (`cb` the panel
    // it stands on, -1 on the platform).
    static float TimeFactorFor(const MatchClock& clock, int cb, float current);
    // The side it leans to: the right candidate unless that one broke without carrying anybody.
    static int PreferredSide(const std::array<int, 2>& candidates);
    // The rate below which the jumper goes the preferred way, by the match's luck.
    static int LuckThreshold(int winRateFactor);

private:
    bool HoldsBack();
    void PickTarget();
};

class JumpState : public JumperState {
public:
    float stateTime = 0;
    ko::Vector3 offset;  // landing error
    ko::Vector3 dir;

    JumpState(::AILogic* owner, float time);
    void DoAction() override;

    static ko::Vector3 LandingError(RoundState temperament);
};

}  // namespace CrossBridgeAI
