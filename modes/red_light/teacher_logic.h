#pragma once
// The guard doll: from the match start it cycles through facing away (green light), turning
// toward the field, watching (red light) and turning away, broadcasting each phase with its
// length. The cycle runs once per scene and ends at the first green-light step after the
// match has stopped running; the doll then stays facing away.
#include <array>
#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"

enum class TeacherAIState : std::int32_t {
    None = 0,
    Writing = 1,  // facing away: green light
    TurningToFront = 2,
    Monitor = 3,  // watching: red light
    TurningToBack = 4,
};

class TeacherLogic : public ko::Component {
public:
    TeacherAIState state = TeacherAIState::None;
    ko::Ref<ko::Animator> animator;
    // [min, max] seconds of each phase, both ends possible.
    std::array<float, 2> WritingTime{1, 4};
    std::array<float, 2> TurningToFrontTime{0.2f, 1};
    std::array<float, 2> MonitorTime{1, 4};
    std::array<float, 2> TurningToBackTime{0.5f, 1};

    void RunDetectLoop();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ko::Routine DetectLoop();
    void TurnHalfWay(float seconds);
};
