#pragma once
// A simulated contestant in the quiz. The match simulator decides its record over the match
// (a survival or an elimination); the figure shows each decision as it comes: a cheer, or the
// water sweeping it off its sinking platform. When the local player answers, the contestants
// still waiting reveal their own answers at the same time.
#include "match/player_info.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"

class TextOrDieFakePlayerLogic : public ko::Component {
public:
    ko::Ref<ko::Animator> fakeAnimator;

    // The participant, its platform, the drain and the water surface.
    void Setup(PlayerInfo* info, ko::Transform* platform, ko::Transform* hole, ko::Transform* water);

    // Question `number` of `roundSize` is over: a contestant still in play answered it too,
    // wrong with `wrongShare` of its fault chance, which eliminates it; right moves its record
    // on, and the round's last right answer survives. Decisions are announced in the chat.
    void QuestionAnswering(int number, int roundSize, float wrongShare);
    // The question is up.
    void Think();
    // The water reached the platforms: a contestant still waiting is swept away (its record
    // is decided by the simulator's time-out).
    void WaterReached();

    enum class Shown : int { Waiting = 0, Cheering = 1, Swept = 2 };
    Shown shown() const { return shown_; }
    const PlayerInfo* info() const { return info_; }

    void Awake() override;
    void Update() override;

private:
    void ShowRecord();

    PlayerInfo* info_ = nullptr;
    double revealAt_ = 0;  // a decision shows from this game time on
    void Sweep();

    ko::Ref<ko::Transform> platform_, hole_, water_;
    Shown shown_ = Shown::Waiting;
};
