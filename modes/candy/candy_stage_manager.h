#pragma once
// The candy mode's stage controller: loads a stage (the candy level of this match and the
// simulator's difficulty from it), moves the camera to the overview of the four covered
// candies once the match starts, takes the player's pick by touch, flies the camera to the
// picked candy and has the judge generate it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/camera_motion_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/signal.h"
#include "platform/input/finger.h"

class TableManager;

enum class CandyStage : std::int32_t { InitGame = 0, InitPlayer = 1, InitCandy = 2 };

class CandyStageManager : public ko::Component {
public:
    static inline CandyStageManager* instance = nullptr;
    static constexpr float CAMERA_Y = 1.692f;
    static constexpr const char* kPlayerTemplate = "Prefab/CandyPlayer/TPS01_SphereHead (19)";
    // The taps a candy choice answers to, candy 1 to 4.
    static constexpr std::string_view kCandyTags[4] = {"CandyStageCandy1", "CandyStageCandy2",
                                                       "CandyStageCandy3", "CandyStageCandy4"};

    int lv = 1;
    int startLv = 1;
    ko::SeededRandom random;
    std::vector<ko::Ref<TableManager>> tables;
    ko::Ref<ko::GameObject> needleObj, boxObj, stageRootObj;
    ko::Ref<ko::Transform> candyTablesTrans, backGroundTrans;
    ko::Ref<ko::Transform> startGamePoint;
    ko::Ref<ko::Transform> cakeCameraPos1, cakeCameraPos2, cakeCameraPos3, cakeCameraPos4;
    ko::Ref<ko::Transform> curtanTrans1, curtanTrans2, curtanTrans3, curtanTrans4;
    ko::Ref<ko::Transform> candyCameraPos, curtanTrans;
    ko::Ref<CameraMotionController> cameraMotion;
    bool chooseCandy = false;
    bool isGaming = false;
    bool fixedFollowCameraEnabled = false;
    std::vector<ko::Ref<ko::GameObject>> playerObjList;
    CandyStage candyStage = CandyStage::InitGame;

    void LoadStage();
    void ClearStage();
    void PreReloadPlayers();
    static float GetDifficulty(int lv);
    void StartGame();
    void ChooseCandy();
    void CameraToCake();
    void GenerateStage();
    void ShowNeedle();
    void OnStageComplete(bool isWin);
    void OnEnterNextStage();
    void OnFingerDown(const ko::Finger& finger);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ko::SignalToken downToken_ = 0;
};
