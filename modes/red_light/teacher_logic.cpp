/*
 * Runs the doll's watch cycle as one coroutine that the start-game event launches. Each phase sets
 * the state, draws a random length, broadcasts it and then waits that same length, so listeners
 * can time themselves by the event. The doll's rotation runs beside the waits as tweens.
 */
#include "modes/red_light/teacher_logic.h"

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "modes/red_light/red_light_events.h"
#include "platform/tween/tweens.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {
float Draw(const std::array<float, 2>& range) {
    return ko::Random::Range(range[0], range[1]);
}
}  // namespace

void TeacherLogic::Awake() {
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &TeacherLogic::RunDetectLoop);
    animator = gameObject().GetComponentInChildren<ko::Animator>(true);
}

void TeacherLogic::Start() {
    state = TeacherAIState::None;
    // From facing +z, a quarter turn lines the doll up with the x axis, along which the field
    // runs; every later half turn swaps ends.
    ko::tween::Rotate(transform(), transform().eulerAngles() + ko::Vector3(0, 90, 0), 0.2f);
}

void TeacherLogic::OnDestroy() {
    StopAllCoroutines();
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &TeacherLogic::RunDetectLoop);
}

void TeacherLogic::RunDetectLoop() {
    StartCoroutine(DetectLoop());
}

void TeacherLogic::TurnHalfWay(float seconds) {
    // The goal is measured from the angles at this moment, so an earlier turn must have finished
    // or the doll ends up askew.
    ko::tween::Rotate(transform(), transform().eulerAngles() + ko::Vector3(0, 180, 0), seconds);
}

ko::Routine TeacherLogic::DetectLoop() {
    // Nothing in the cycle goes back to None, so a repeated start event ends here, even after the
    // loop has finished.
    if (state != TeacherAIState::None) co_return;
    while (true) {
        state = TeacherAIState::Writing;
        // The match is checked only here, so one that ends mid-watch still gets its turn back.
        if (!FakePlayerManager::Instance || FakePlayerManager::Instance->gameState != FakeGameState::Running)
            co_return;
        float writing = Draw(WritingTime);
        EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterWriting, writing);
        co_await ko::WaitForSeconds{writing};

        state = TeacherAIState::TurningToFront;
        float turn = Draw(TurningToFrontTime);
        if (animator) animator->SetTrigger("SeeAround");
        EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterTurningToFront, turn);
        TurnHalfWay(turn);
        co_await ko::WaitForSeconds{turn};

        state = TeacherAIState::Monitor;
        float watch = Draw(MonitorTime);
        EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterMonitor, watch);
        co_await ko::WaitForSeconds{watch};

        state = TeacherAIState::TurningToBack;
        float back = Draw(TurningToBackTime);
        EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterTurningToBack, back);
        TurnHalfWay(turn);  // the turn away takes as long as the turn toward the field did
        co_await ko::WaitForSeconds{back};
    }
}
