#pragma once
// The base of a character's logic in the later modes: it knows the participant it shows and
// the character's animation controller, and receives the match start, the time-out and the
// match's decision as overridable operations.
#include <string>

#include "core/game_mode.h"
#include "match/player_info.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"

class CCBasePlayerLogic : public ko::Component {
public:
    GameMode gameMode = GameMode::CandyChallenge;  // set by the stage controller
    PlayerInfo* playerInfo = nullptr;              // owned by the match simulator
    ko::Ref<ko::Animator> animator;                // the first one on the character, found on creation

    // Switches the character to the state `name` at once (no blend). `value` is not used.
    void DoAnimation(const std::string& name, bool value);

protected:
    // Registers the three listeners, then looks up the animation controller; the character's
    // template builds its rig before it adds the logic.
    void Awake() override;
    // Removes the listeners and stops this logic's routines.
    void OnDestroy() override;

    virtual void OnGameStart();
    virtual void OnTimeOver();
    virtual void OnStageComplete(bool isWin);
};
