/*
 * Links finger swipes to the mode's shots: a finished swipe is turned into power and angle by
 * SwipeToShot and passed to the subclass's Shoot. HideModel and ShowModel switch the whole object,
 * and the connection outlasts both.
 */
#include "modes/marble_kit/marble_shooter_logic.h"

#include "modes/marble_kit/marble_shot.h"
#include "platform/input/input_system.h"

void MarbleShooterLogic::HideModel() {
    gameObject().SetActive(false);
}

void MarbleShooterLogic::ShowModel() {
    gameObject().SetActive(true);
}

void MarbleShooterLogic::OnEnable() {
    CCPlayerLogic::OnEnable();
    // OnEnable runs again after each ShowModel; a second connection would fire two shots for one
    // swipe.
    if (swipeToken_ || !ko::Engine::Exists()) return;
    ko::Ref<MarbleShooterLogic> self(this);
    swipeToken_ = ko::Engine::Current().GetSystem<ko::InputSystem>().onFingerSwipe.Connect(
        [self](const ko::Finger& finger) {
            if (self) self->OnFingerSwipe(finger);
        });
}

void MarbleShooterLogic::OnDestroy() {
    // The engine may already be gone at shutdown, and its input system with it.
    if (swipeToken_ && ko::Engine::Exists())
        ko::Engine::Current().GetSystem<ko::InputSystem>().onFingerSwipe.Disconnect(swipeToken_);
    swipeToken_ = 0;
    CCPlayerLogic::OnDestroy();
}

void MarbleShooterLogic::OnFingerSwipe(const ko::Finger& finger) {
    float height = static_cast<float>(ko::Engine::Current().GetSystem<ko::InputSystem>().screenHeight());
    MarbleShot shot = SwipeToShot(finger.startScreenPosition, finger.screenPosition, height);
    Shoot(shot.power, shot.angle2D);
}
