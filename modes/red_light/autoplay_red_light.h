#pragma once
// The built-in red light player. It plays the local runner through the on-screen joystick
// exactly as a finger would (down, drag, up, injected into the input system), and plays it
// carefully: it holds the stick forward while the doll looks away, lets go the moment the doll
// starts to turn toward the field, and keeps its hands off while it watches. Without a red
// light match around it does nothing (and lets go of the stick it held).
#include "modes/red_light/player_logic.h"
#include "modes/red_light/teacher_logic.h"
#include "platform/engine/engine.h"
#include "platform/input/joystick.h"

class RedLightAutoplay : public ko::Component {
public:
    // The touch the bot drives the stick with.
    static constexpr int kFinger = 9;

    // Seconds the bot takes to act on what it sees. Its release has to land before the doll
    // has finished its shortest turn (0.2 s), with a frame of input latency to spare.
    float reactionTime = 0.05f;
    // How strongly it steers back toward the middle of the field (stick per unit off centre).
    float centering = 0.15f;

    // The bot of the loaded scene: made on the first call, found on later ones. It goes with
    // the scene.
    static RedLightAutoplay& Attach();

    // Whether the bot would run now: the match is on, the local runner still racing and the
    // doll facing away.
    bool WantsToRun() const;
    bool isPressing() const { return pressing_; }

    void Update() override;
    void OnDisable() override;

private:
    bool FindScene();
    void Press(ko::Vector2 axes);
    void Release();

    ko::Ref<TeacherLogic> teacher_;
    ko::Ref<ko::Joystick> joystick_;
    ko::Ref<PlayerLogic> runner_;
    bool pressing_ = false;
    bool wanted_ = false;
    double wantedSince_ = 0;
    ko::Vector2 down_;
};
