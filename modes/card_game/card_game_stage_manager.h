#pragma once
// The card flipping duel. Each throw has two stages on the HUD's sliders: the spin, then the
// strength; the two scores (20, 70 or 100 each) multiplied give the chance in ten thousand
// that the throw flips the opponent's card. A flip wins; the third miss loses, 1.5 s after its
// strength press. The simulator's time-out changes nothing.
#include "core/camera_motion_controller.h"
#include "modes/card_game/card_game_bag_logic.h"
#include "modes/card_game/card_game_player_logic.h"
#include "modes/stage_framework/cc_stage_manager.h"
#include "platform/engine/random.h"

class CardGameStageManager : public CCStageManager {
public:
    static inline CardGameStageManager* instance = nullptr;
    static constexpr const char* kPlayerTemplate = "Prefab/Character/Mode6CardGame/CardGamePlayer";
    static constexpr float kViewSeconds = 0.5f;
    static constexpr float kAfterThrow = 1.5f;
    // A slider left running this long counts as a stage scored 0 (a throw that cannot flip
    // anything): without it a player who puts the phone down would never leave the match.
    float idleSeconds = 10.0f;

    ko::Ref<ko::Transform> playerRespawnPoint;
    ko::Ref<ko::Transform> playerBagRespawnPoint, fakePlayerBagRespawnPoint;
    ko::Ref<ko::GameObject> playerBagTrans;
    ko::Ref<ko::Transform> realPlayerBagTrans;
    ko::Ref<ko::GameObject> fakePlayerBagTrans;
    ko::Ref<ko::Rigidbody> playerBagRigidbody;
    ko::Ref<CardGameBagLogic> blueBagLogic;
    ko::Ref<ko::GameObject> otherPlayerObj;
    ko::Ref<CameraMotionController> cameraMotion;
    ko::Ref<ko::Transform> cameraGameStartPoint, cameraGameStrengthPoint, cameraGameVictoryPoint;
    ko::Ref<CardGamePlayerLogic> playerLogic;
    ko::SeededRandom rand;
    int tryTimes = 0;
    float pushStrength = 300;
    int firstStepPossibility = 0;

    // True when a draw below `possibility` out of 10000 comes up.
    bool Judge(int possibility);

    void JudgeRotation(int score);
    void JudgeStength(int score);

    void Update() override;

    // What a player sees, for the bot and the tests.
    bool inRotationStage() const { return stage_ == Stage::Rotation; }
    bool inStrengthStage() const { return stage_ == Stage::Strength; }
    int throwsStarted() const { return throws_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnNewPlayerJoined(PlayerInfo* pInfo) override;
    void OnGameStart() override;
    void OnTimeOver() override {}
    void OnStageComplete(bool isWin) override;

private:
    enum class Stage { None, Rotation, Strength, Thrown, Decided };
    void DoGameStartProcess();
    void ShowJudgeStrengthStage();
    void HasNextTimes();
    void NextTimes();
    void ShowGameWin();
    void ShowGameLost();
    void ResetCardPoses();
    void MoveCamera(const ko::Ref<ko::Transform>& point, std::function<void()> then = {});

    Stage stage_ = Stage::None;
    int throws_ = 0;
    double stageSince_ = 0;
    bool forfeiting_ = false;  // the HUD's stop that follows scores nothing
    int pressedThrows_ = 0;    // throws the player pressed for (not forfeited)
};
