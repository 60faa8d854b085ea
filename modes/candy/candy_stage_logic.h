#pragma once
// The needle and the judge of the candy stage: the needle's height (lifted, pressing,
// trembling), what lies under its tip each frame (the shape's path, the groove, the inner
// shape, the candy body, nothing), the error budget the body and the inner shape spend, the
// feedback (tip rings, haptics, sugar dust, sounds) and the completion check that hands the
// result to the candy.
#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/signal.h"
#include "platform/input/finger.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particle_burst.h"

enum class GameState : std::int32_t { None = 0, GameRunning = 1, GameOver = 2 };

// What the needle tip is over in the current stroke: the body and the inner shape are errors,
// the groove and a path node are right.
enum class DrawLineState : std::int32_t {
    None = 0,
    CandyBase = 1,
    CandyCenter = 2,
    CandyGap = 3,
    CandyPathNode = 4
};

class CandyStageLogic : public ko::Component {
public:
    static inline CandyStageLogic* instance = nullptr;

    static constexpr float needleStartY = 1.3f;    // lifted
    static constexpr float needleDrawY = 1.2168f;  // pressing
    static constexpr float needleShockY = 1.221f;  // top of the tremble
    static constexpr float kTipRingY = 1.23f;
    static constexpr float kJudgeDistance = 1000.0f;

    ko::Ref<ko::Camera> _camera;
    GameState gameState = GameState::None;
    bool checking = false;
    ko::Ref<ko::GameObject> needle;
    ko::Ref<ko::GameObject> needlePoint;  // the judging ray starts here and runs down its axis
    ko::Ref<ko::ParticleBurst> needleParticleSystem;
    ko::Ref<ko::GameObject> candy;
    ko::Ref<ko::GameObject> backGround;
    ko::Ref<ko::GameObject> circleBackground;
    ko::Ref<ko::GameObject> whiteTipCircle, greenTipCircle, redTipCircle, tipCircles;
    ko::Ref<ko::GameObject> lineObj;
    ko::Ref<ko::AudioSource> audioSource;

    float needleDestY = needleStartY;
    bool needleShock = false;
    float needleShockSpeed = 0.04f;
    float shockWaitTimer = 0;
    float NeedleParticleSystemTimer = 0;
    float NotHitTimer = 0;

    DrawLineState drawLineState() const { return drawLineState_; }
    // Entering an error state from a right one (or none) vibrates.
    void SetDrawLineState(DrawLineState value);

    void CheckTip();
    void HidePen();
    void ClearState();
    void GenerateStage(int lv);
    bool IsStageComplete();
    void OnStageStart(int lv);
    void OnStageComplete(bool isSuccess);

    void OnFingerDown(const ko::Finger& finger);
    void OnFingerUp(const ko::Finger& finger);
    void OnGesture(const ko::Gesture& gesture);

    void DoCorrectHitLogic(const ko::RaycastHit& hit);
    void DoCorrectHitGapLogic();
    void DoErrorHitCenterLogic();
    void DoErrorHitBaseLogic();
    void DoNothingHitLogic();
    void UpdateVibrate();
    void AddErrorDistance(ko::Vector2 delataVector2);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool CastJudgingRay(ko::RaycastHit& hit) const;
    void ShowRings(bool white, bool green, bool red);
    bool Gaming() const;
    ko::Routine StageCompleteCheck();

    DrawLineState drawLineState_ = DrawLineState::None;
    ko::RoutineId checkRoutine_;
    ko::SignalToken downToken_ = 0, upToken_ = 0, gestureToken_ = 0;
};
