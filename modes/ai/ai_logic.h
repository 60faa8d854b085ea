#pragma once
// The base of a simulated character's logic. Every frame it counts the current action's
// countdown down (and lets the action take its next step when it runs out), updates the
// animation, runs the derived logic's Tick and remembers where the character stood, so
// IsMove tells whether the character moved since the previous frame.
//
// It steers through the character's navigation agent (stop / go) and, for characters that
// walk by the movement kit, through its AIControllerInput.
#include <memory>
#include <string>

#include "modes/ai/action_model.h"
#include "modes/ai/ai_controller_input.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/move/walker_controller.h"
#include "platform/nav/nav_mesh_agent.h"

class AILogic : public ko::Component {
public:
    ko::Ref<AIControllerInput> Input;          // on this object
    ko::Ref<ko::WalkerController> controller;  // on this object, when it walks by the kit
    float SingleAction = 0;                    // seconds until the action's next step
    float StateTime = 0;                       // length of the current state
    std::shared_ptr<ActionModel> Model;
    ko::Ref<ko::NavMeshAgent> agent;  // on this object or a parent
    ko::Ref<ko::Animator> animator;   // on this object or a child
    ko::Vector3 LastPosition;

    // Moved more than a hair since the end of the previous frame.
    bool IsMove() const;

    // true stops the agent, false lets it go on along its path.
    void ChangeMoveState(bool GoState);
    void RunForward(float Time);
    void WaitSomeTime(float Time);
    void StopAction();
    void RunLeft(float Time);
    void RunRight(float Time);
    void DontChange(float Time);
    void TriggerJump();
    void PlayAnimator(const std::string& Name);
    void ChangeAimPoint() {}
    void Rotate(ko::Vector3 /*direction*/) {}

    void Awake() override;
    void Update() override;

protected:
    virtual void Tick(float /*deltaTime*/) {}
    virtual void UpdateTask();
    virtual void UpdateAnimator() {}
    virtual void UpdatePosition();
};
