#pragma once
// The guard of the secret message: it walks back and forth between its two path points and,
// 1 to 4 s after a leg began, stops, turns to face the talkers and reaches its line of sight
// (the "NpcEyes" volume, with the cone on the floor) out toward them for half a second,
// then draws it back in and walks on.
#include <array>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

class SeccretMessageNpc : public ko::Component {
public:
    std::array<ko::Ref<ko::Transform>, 2> Path;  // visited alternately
    ko::Ref<ko::Animator> animator;
    float speed = 8;                   // world units per second
    ko::Ref<ko::GameObject> eyesNode;  // the line of sight, a trigger volume named "NpcEyes"
    int index = 0;                     // the path point walked to
    bool isWalk = false;
    ko::Tween tween;  // the running move, or none

    // Stops for good: the match is over.
    void OnTimeOver();
    // Caught a talker: stops and raises its aim.
    void NpcOnFire();
    // For the scene's animation events.
    void OnTurn();

    // Whether it is looking now (turning toward the talkers or its sight reaching out).
    bool isLooking() const { return looking_; }

    void Start() override;
    void OnDestroy() override;

private:
    void StartGame();
    void DoMove();
    void OnCheckEyes();
    void WaitDoMove();
    void StopEverything();

    ko::Tween turn_, eyes_;
    bool looking_ = false;
    bool stopped_ = false;
    bool listening_ = false;
};
