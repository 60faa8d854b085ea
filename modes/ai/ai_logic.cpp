/*
 * Drives a simulated character by a countdown: when SingleAction runs out, the model's DoAction
 * takes a step, and helpers such as RunForward or WaitSomeTime set the agent going or standing and
 * start the next countdown. The position is stored last in the frame, so IsMove, asked from
 * UpdateAnimator or Tick, still compares with the end of the previous frame.
 */
#include "modes/ai/ai_logic.h"

namespace {
constexpr float kMoveThreshold = 0.0001f;
}

void AILogic::Awake() {
    controller = GetComponent<ko::WalkerController>();
    Input = GetComponent<AIControllerInput>();
    agent = gameObject().GetComponentInParent<ko::NavMeshAgent>();
    animator = gameObject().GetComponentInChildren<ko::Animator>(true);
    LastPosition = transform().position();
}

bool AILogic::IsMove() const {
    return ko::Vector3::Distance(transform().position(), LastPosition) > kMoveThreshold;
}

void AILogic::Update() {
    UpdateTask();
    UpdateAnimator();
    Tick(ko::Time::deltaTime());
    UpdatePosition();
}

void AILogic::UpdateTask() {
    // Zero or less means idle: after a step that sets no new countdown, DoAction is not called
    // again until something sets one.
    if (SingleAction <= 0) return;
    SingleAction -= ko::Time::deltaTime();
    if (SingleAction <= 0 && Model) {
        // Held for the call: the step may end in a state change that replaces the model.
        std::shared_ptr<ActionModel> model = Model;
        model->DoAction();
    }
}

void AILogic::UpdatePosition() {
    LastPosition = transform().position();
}

void AILogic::ChangeMoveState(bool GoState) {
    if (agent) agent->isStopped = GoState;
}

void AILogic::RunForward(float Time) {
    ChangeMoveState(false);
    SingleAction = Time;
}

void AILogic::WaitSomeTime(float Time) {
    ChangeMoveState(true);
    SingleAction = Time;
}

void AILogic::StopAction() {
    ChangeMoveState(true);
}

// Sets only the countdown, as RunRight and DontChange do; the agent keeps going or standing as
// before.
void AILogic::RunLeft(float Time) {
    SingleAction = Time;
}

void AILogic::RunRight(float Time) {
    SingleAction = Time;
}

void AILogic::DontChange(float Time) {
    SingleAction = Time;
}

void AILogic::TriggerJump() {
    if (Input) Input->isJump = true;
}

void AILogic::PlayAnimator(const std::string& Name) {
    if (animator) animator->Play(Name);
}
