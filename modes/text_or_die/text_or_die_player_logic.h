#pragma once
// The local player's contestant in the quiz: it shows the answer's outcome on the figure and
// keeps the local player's record up to date.
#include "match/player_info.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"

class TextOrDiePlayerLogic : public ko::Component {
public:
    // The participant, the platform the figure stands on, the drain the water runs to and
    // the water surface.
    void Setup(PlayerInfo* info, ko::Transform* platform, ko::Transform* hole, ko::Transform* water);

    // The local player answered a question: a right one moves the record to `progress` (and,
    // the round's last, cheers and wins it), a wrong one sinks the platform and loses it.
    // Nothing counts once the record is decided.
    void QuestionAnswering(bool isTrue, float progress, bool last);
    // The question is up.
    void Think();
    // The water reached the platform before an answer: the figure is swept away.
    void WaterReached();
    // The match is decided: a record still in play takes the result.
    void MatchDecided(bool isWin);

    bool IsDecided() const { return answered_ || swept_; }

    void Awake() override;

private:
    void SetRecord(PlayerProgressState state);

    PlayerInfo* info_ = nullptr;
    ko::Ref<ko::Animator> animator_;
    ko::Ref<ko::Transform> platform_, hole_, water_;
    bool answered_ = false;
    bool swept_ = false;
};
