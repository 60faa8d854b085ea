#pragma once
// The action plans of a red light runner, each serving one phase of the doll.
#include "modes/ai/action_model.h"

class AILogicPuppet;

// Reaches the owner as the red light runner it is.
class PuppetAction : public ActionModel {
public:
    using ActionModel::ActionModel;
    AILogicPuppet* AI() const;
};

// Before the start: wander in the strip up to 4 units behind the start line.
class RandomRun : public PuppetAction {
public:
    RandomRun(::AILogic* owner, float maxTime);
    void DoAction() override;
};

// A green light: wait a little (how long depends on the temperament), then run.
class WalkForward : public PuppetAction {
public:
    bool StartMove = false;
    bool EndMove = false;
    bool Overcautious = false;

    WalkForward(::AILogic* owner, float maxTime);
    void DoAction() override;
};

// The doll turns toward the field: stop at a fraction of the turn.
class WalkStop : public PuppetAction {
public:
    bool FullyDealy = false;

    WalkStop(::AILogic* owner, float maxTime);
    void DoAction() override;
};

// Through the finish: run on for a second, then stop and celebrate.
class CelebrateAction : public PuppetAction {
public:
    bool RunSomeWay = false;

    using PuppetAction::PuppetAction;
    void DoAction() override;
};

// Stand most of the phase, then dash.
class RecklessCharge : public PuppetAction {
public:
    bool stand = false;

    using PuppetAction::PuppetAction;
    void DoAction() override;
};
