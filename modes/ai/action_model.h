#pragma once
// One step plan of a simulated character: an action serves one state (phase) of `MaxTime`
// seconds and is driven by its owner's countdown (AILogic::SingleAction). Each time the
// countdown runs out the owner calls DoAction, which does the next step and usually sets a
// new countdown; NowTime tracks how much of the state has been planned so far.
class AILogic;

class ActionModel {
public:
    // The owner. Named as the owner's class; inside the actions the class is ::AILogic.
    ::AILogic* AILogic = nullptr;
    float MaxTime = 0;
    float NowTime = 0;

    ActionModel(::AILogic* owner, float maxTime) : AILogic(owner), MaxTime(maxTime) {}
    virtual ~ActionModel() = default;
    ActionModel(const ActionModel&) = delete;
    ActionModel& operator=(const ActionModel&) = delete;

    virtual void DoAction() {}
    virtual void StopAction() {}
};
