#pragma once
// The marble toss: six marbles, one at a time, flicked across the yard toward the hole. A
// marble that lies in the hole for 2 s in all wins (the hole keeps the count); when the sixth
// has gone and no win has come 5 s later, or sooner once every marble lies still outside
// the hole, the match is lost. The simulator's time-out
// changes nothing here: the player shoots on until one of the two decides.
#include "modes/marble_kit/marble_stage_base.h"
#include "modes/marbles/center_hole_logic.h"
#include "modes/marbles/marble_game_player_logic.h"

class MarbleGameStageManager : public MarbleStageBase {
public:
    static inline MarbleGameStageManager* instance = nullptr;
    static constexpr int MaxMarbleCount = 6;
    static constexpr float kReloadSeconds = 0.5f;

    ko::Ref<MarbleGamePlayerLogic> playerLogic;
    ko::Ref<CenterHoleLogic> centerHole;  // the hole's trigger, for the bot's eyes and the tests

    MarbleGameStageManager();

    // Sends the loaded marble off; a swipe with no marble loaded (reloading) does nothing.
    void ShootMarble(float power, float angle2D) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnGameStart() override;
    MarbleShooterLogic& AttachPlayerLogic(ko::GameObject& character) override;
    bool NothingMoreToCome() const override;
};
