#pragma once
// The marble wall: the enemy throws one marble toward the wall first; then the player has
// three. Each shot is judged 2 s after it leaves: a marble lying farther along the yard (world
// x) than the enemy's wins, a tie does not. The best-line marker on the floor shows the
// enemy's marble, and the player's once it wins. When the third has gone and no win has come
// 5 s later, the match is lost; a win in between cancels that.
#include <vector>

#include "modes/marble_kit/marble_stage_base.h"
#include "modes/marble_wall/marble_wall_player_logic.h"
#include "platform/render/material.h"

class MarbleWallStageManager : public MarbleStageBase {
public:
    static inline MarbleWallStageManager* instance = nullptr;
    static constexpr int MaxMarbleCount = 3;
    static constexpr float kThrowWindUp = 2.06f;
    static constexpr float kEnemyRollSeconds = 3.0f;
    static constexpr float kCheckSeconds = 2.0f;
    // Where the enemy's hand lets the marble go.
    static constexpr ko::Vector3 kEnemyThrowPoint{0.735f, 1.37f, -0.961f};

    ko::Ref<MarbleWallPlayerLogic> playerLogic;
    ko::Ref<ko::GameObject> bestLine;
    std::vector<ko::MaterialPtr> bestLineMats;  // [0] the enemy's colour, [1] the player's
    ko::Ref<MarbleWallEnemyLogic> enemyLogic;
    ko::Ref<ko::GameObject> enemyMarble;
    // The enemy's marble's skin, so it is told apart from the player's.
    ko::MaterialPtr enemyMarbleMaterial;
    ko::Vector3 enemyAsidePoint{-0.6f, 0, -2.6f};  // where the enemy watches from once it has thrown

    MarbleWallStageManager();

    void ShootMarble(float power, float angle2D) override;
    OutcomeCause OutOfMarblesCause() const override { return OutcomeCause::ShortOfRival; }
    void SetBestLinePos(ko::Vector3 newPos, bool isMine);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnGameStart() override;
    void OnStageComplete(bool isWin) override;
    MarbleShooterLogic& AttachPlayerLogic(ko::GameObject& character) override;

private:
    // The swipe hint waits for the first marble at the line, not the enemy's throw.
    void ShowSwipeHint(bool shown);
    // Moves the result viewpoint so the enemy's marble and the player's farthest sit in the
    // upper half of the picture, above the HUD's panels.
    void FrameTheResult();
    void DoEnemyMarbleShoot();
    void ThrowEnemyMarble();
    void MoveCamereNStartProcess();
    ko::Routine WinCheck(ko::Ref<ko::GameObject> preMarble);
};
