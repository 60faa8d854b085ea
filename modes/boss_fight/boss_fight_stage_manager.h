#pragma once
// The boss fight. The local runner runs forward on its own down a track and is steered
// sideways with a finger, collecting pick-ups that raise or lower its health; at the end line
// it walks to its fighting place and every tap strikes the boss, which strikes back.
#include "core/camera_motion_controller.h"
#include "modes/boss_fight/boss_fight_fake_player_logic.h"
#include "modes/boss_fight/boss_fight_player_logic.h"
#include "modes/stage_framework/cc_stage_manager.h"
#include "platform/engine/random.h"
#include "platform/engine/signal.h"
#include "platform/input/finger.h"

class BossFightStageManager : public CCStageManager {
public:
    static inline BossFightStageManager* instance = nullptr;
    static constexpr const char* kPlayerTemplate = "Prefab/Character/Mode10BossFight/BossFightPlayer";
    static constexpr float kSideLimit = 1.0f;  // the runner stays within x in [-1, 1]

    ko::SeededRandom rand;
    ko::Ref<CameraMotionController> cameraMotion;
    float horizontalSpeed = 1;  // world units of sideways target per pixel of finger movement
    float verticalSpeed = 1;    // running speed, also the walk to the fighting place
    ko::Ref<ko::GameObject> playerObj;
    ko::Ref<ko::Transform> respawnPoint;
    ko::Ref<ko::Transform> GameStartPoint, FightStartPoint, VictoryPoint;
    ko::Ref<ko::Transform> playerFinalPos;
    bool isRunning = false;
    bool isFighting = false;
    bool isToFinalPos = false;
    ko::Ref<BossFightPlayerLogic> bossFightPlayerLogic;
    ko::Ref<BossFightFakePlayerLogic> bossFightFakePlayerLogic;
    ko::Vector3 cameraOffSet;
    float destPosX = 0;
    // Arrow keys steer like a finger moving this many pixels a frame.
    float keySteerPixels = 14;

    void BeatBoss();
    void BeatPlayer();
    void StartFight();
    // The run is over with the runner's health gone.
    void LoseOnTrack();

    void OnGesture(const ko::Gesture& gesture);
    void OnFingerDown(const ko::Finger& finger);

    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnNewPlayerJoined(PlayerInfo* pInfo) override;
    void OnGameStart() override;
    void OnTimeOver() override;
    void OnStageComplete(bool isWin) override;

private:
    void RealStartGame();
    void RealStartFight();
    void Steer(float pixels);
    void HitFeedback(ko::GameObject& struck);

    ko::SignalToken gestureToken_{};
    ko::SignalToken fingerToken_{};
    bool inputConnected_ = false;
};
