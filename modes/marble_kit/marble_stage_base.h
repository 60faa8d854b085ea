#pragma once
// What the two marble stages share: the local player's character at the line, the camera's
// viewpoints, loading a marble into the shooting spot, sending it off along the swipe, the
// delayed loss after the last marble and the result view. The marble toss and the marble
// wall derive from it and add their own rules for what wins.
#include <vector>
#include "match/match_outcome.h"

#include "core/camera_motion_controller.h"
#include "modes/marble_kit/marble_shooter_logic.h"
#include "modes/stage_framework/cc_stage_manager.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

class MarbleStageBase : public CCStageManager {
public:
    // Both marble modes dress the local player in this template.
    static constexpr const char* kPlayerTemplate = "Prefab/Character/Mode5MarbleGame/MarbleGamePlayer";
    static constexpr float kViewSeconds = 0.5f;
    static constexpr float kResultViewSeconds = 0.2f;
    static constexpr float kLastMarbleWait = 5.0f;

    ko::Ref<ko::Transform> respawnPoint;
    ko::Ref<CameraMotionController> cameraMotion;
    ko::Ref<ko::Transform> cameraWaitingPoint, cameraGameStartPoint, cameraVictroyShowPoint;
    ko::ObjectTemplate marbleTemplate;  // a kinematic body tagged "Marble"
    ko::Ref<ko::GameObject> curMarble;  // loaded and waiting for a swipe
    int marbleCount = 0;                // not yet shot
    int marbleCountInSlot = 0;          // not yet loaded
    float maxForce = 20;                // impulse of a full-power shot
    ko::Vector3 marbleRespawnPoint;

    virtual void ShootMarble(float power, float angle2D) = 0;
    void LoadNewMarble();

    // What is on the field, for the bot and the tests: every marble shot so far, in order.
    const std::vector<ko::Ref<ko::GameObject>>& shotMarbles() const { return shotMarbles_; }
    bool decided() const { return decided_; }
    // Every marble shot so far lies still (at rest on the sand, or slower than `speed`).
    bool FieldAtRest(float speed = 0.05f) const;
    // Whether a shot now would leave: a marble is loaded and the match is open.
    bool ReadyToShoot() const { return curMarble && !decided_; }

protected:
    // The first update: the lobby, then the waiting view.
    void Start() override;
    void OnNewPlayerJoined(PlayerInfo* pInfo) override;
    void OnTimeOver() override {}
    void OnStageComplete(bool isWin) override;

    // The mode's own character logic, added to the freshly made character.
    virtual MarbleShooterLogic& AttachPlayerLogic(ko::GameObject& character) = 0;
    MarbleShooterLogic* shooter() const { return shooter_.get(); }

    // Makes the marble dynamic, turns it by `angle2D` about the vertical and pushes it along
    // its own x axis with `strength` x maxForce. Remembers it as shot.
    void Launch(ko::GameObject& marble, float strength, float angle2D, bool countsAsShot = true);
    // Hides the character and loads the first marble.
    void DoGameStartProcess();
    void MoveCamera(const ko::Ref<ko::Transform>& point, float seconds, std::function<void()> then = {});
    void StartDelayWinChk();
    // After the last shot: whether nothing more can come of the field, so the loss need not
    // wait out its 5 s. The marble toss says so once all lies still and the hole holds none.
    virtual bool NothingMoreToCome() const { return false; }
    ko::Routine DelayWinChkWhenLastMarble();
    // Why the last marble's wait ends in a loss.
    virtual OutcomeCause OutOfMarblesCause() const { return OutcomeCause::MissedHole; }

private:
    ko::Ref<MarbleShooterLogic> shooter_;
    std::vector<ko::Ref<ko::GameObject>> shotMarbles_;
    ko::RoutineId delayWinChk_{};
    bool delayWinChkRunning_ = false;
    bool decided_ = false;
    ko::Tween turnTween_;
    ko::Tween loadTween_;
};
