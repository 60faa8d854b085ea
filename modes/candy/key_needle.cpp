/*
 * Turns held direction keys into an injected finger: the first frame presses at the needle's
 * screen position, later frames drag it, and Release lifts it. The pressing_ flag pairs each press
 * with one lift.
 */
#include "modes/candy/key_needle.h"

#include "modes/candy/candy_stage_logic.h"
#include "platform/input/input_system.h"

void KeyNeedle::Update() {
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    CandyStageLogic* judge = CandyStageLogic::instance;
    ko::Vector2 axes = input.keyboardAxes();
    bool steering = judge && judge->needle && judge->needle->activeInHierarchy() &&
                    judge->gameState == GameState::GameRunning && axes.sqrMagnitude() > 0.0f;
    if (!steering) {
        Release();
        return;
    }
    // With another finger down nothing is pressed, and the check repeats next frame.
    if (!pressing_) {
        // A hand on the mouse (or a finger on the screen) has the needle already.
        for (const ko::Finger& f : input.fingers())
            if (f.index != kFinger) return;
        ko::Vector3 at = input.WorldToScreen(judge->needle->transform().position());
        finger_ = {at.x, at.y};
        input.InjectFingerDown(kFinger, finger_);
        pressing_ = true;
        return;
    }
    // At 110 pixels per second, a frame of 0.02 s moves a unit axis by 2.2 pixels.
    finger_ += axes * (speed * ko::Time::deltaTime());
    input.InjectFingerMove(kFinger, finger_);
}

void KeyNeedle::Release() {
    if (!pressing_) return;
    ko::Engine::Current().GetSystem<ko::InputSystem>().InjectFingerUp(kFinger);
    pressing_ = false;
}

void KeyNeedle::OnDisable() {
    // Release needs the input system, which is gone once the engine is.
    if (ko::Engine::Exists()) Release();
}
