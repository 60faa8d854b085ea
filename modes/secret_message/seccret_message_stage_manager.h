#pragma once
// The secret message: the local player whispers a message to the neighbour by keeping a
// finger on the screen, 10 % a second, while the guard walks back and forth in front of
// them. Ten seconds of talking deliver it and win; talking while the guard's line of sight
// falls on the player gets the player shot half a second later; the match's time-out loses.
// Progress stays when the finger lifts. The other contestants are decided by the simulator.
#include "modes/secret_message/seccret_message_npc.h"
#include "modes/stage_framework/cc_stage_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/signal.h"
#include "platform/input/finger.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

class SecretMessageShot;

class SeccretMessageStageManager : public CCStageManager {
public:
    static inline SeccretMessageStageManager* instance = nullptr;

    // --- scene settings ---
    ko::Ref<ko::Animator> playerAnimator, otherPlayerAnimator;
    ko::Ref<SeccretMessageNpc> seccretMessageNpc;
    ko::Ref<ko::GameObject> talkUINode;  // the speech bubble
    ko::Ref<ko::Text> chatPoint;         // its animated dots
    ko::Ref<SecretMessageShot> shot;     // the shot that ends a seen player (optional)

    // --- state ---
    float chatProgress = 0;
    float progressSpeed = 0.1f;
    bool gameStart = false;
    bool isChat = false;

    bool PlayerIsChat() const { return isChat; }
    // The player has been seen talking: the guard raises its aim, the shot follows.
    void OnCheckNpcFire();

    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnGameStart() override;
    void OnTimeOver() override;
    void OnStageComplete(bool isWin) override;

private:
    void OnFingerDown(const ko::Finger& finger);
    void OnFingerUp(const ko::Finger& finger);
    void KillPlayer();

    ko::SignalToken downToken_ = 0, upToken_ = 0;
    ko::Tween dots_;
};
