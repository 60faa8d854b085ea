/*
 * Draws an arrow from the loaded marble that previews a shot, and lets the keyboard aim and fire
 * one. Update turns held keys into an angle and a power and shoots on Space; LateUpdate picks the
 * finger's drag or those key values and passes them to Draw. Both rely on the stage's
 * ReadyToShoot, so nothing is aimed or shown between shots.
 */
#include "modes/marble_kit/marble_aim_view.h"

#include "modes/marble_kit/marble_shot.h"
#include "platform/engine/time.h"
#include "platform/input/input_system.h"

void MarbleAimView::Awake() {
    ko::GameObject& shaft = ko::GameObject::Create("AimShaft", &transform());
    shaft_ = &shaft.AddComponent<ko::LineRenderer>();
    shaft_->width = 0.12f;
    ko::GameObject& head = ko::GameObject::Create("AimHead", &transform());
    head_ = &head.AddComponent<ko::LineRenderer>();
    head_->width = 0.1f;
    // Both lines start hidden, and LateUpdate shows them together when there is something to aim.
    shaft.SetActive(false);
    head.SetActive(false);
}

void MarbleAimView::Update() {
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    if (!stage || !stage->ReadyToShoot()) return;
    float dt = ko::Time::deltaTime();
    float turn = 0, stretch = 0;
    if (input.GetKey(ko::Key::Left) || input.GetKey(ko::Key::A)) turn -= 1;
    if (input.GetKey(ko::Key::Right) || input.GetKey(ko::Key::D)) turn += 1;
    if (input.GetKey(ko::Key::Up) || input.GetKey(ko::Key::W)) stretch += 1;
    if (input.GetKey(ko::Key::Down) || input.GetKey(ko::Key::S)) stretch -= 1;
    if (turn != 0 || stretch != 0) keyAiming_ = true;
    // Scaled by the frame time, so aiming speed does not depend on the frame rate. The angle stays
    // within 60 either way and the power within 0.1 to 1, the range Draw expects.
    keyAngle_ = ko::mathf::Clamp(keyAngle_ + turn * keyTurnSpeed * dt, -60.0f, 60.0f);
    keyPower_ = ko::mathf::Clamp(keyPower_ + stretch * keyPowerSpeed * dt, 0.1f, 1.0f);
    // Space fires only after an aiming key was used since the last key shot. Angle and power are
    // kept, so the next aim starts from them.
    if (keyAiming_ && input.GetKeyDown(ko::Key::Space)) {
        keyAiming_ = false;
        stage->ShootMarble(keyPower_, keyAngle_);
    }
}

void MarbleAimView::LateUpdate() {
    const ko::Finger* finger = nullptr;
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    const ko::Gesture& gesture = input.gesture();
    if (!gesture.fingers.empty()) finger = &gesture.fingers.front();
    bool ready = stage && stage->ReadyToShoot();
    // The arrow appears at half the swipe threshold: with a threshold of 40 it shows from a drag
    // of 20.
    bool dragging =
        finger && ready &&
        (finger->screenPosition - finger->startScreenPosition).magnitude() >= input.swipeThreshold * 0.5f;
    bool show = dragging || (ready && keyAiming_);
    shaft_->gameObject().SetActive(show);
    head_->gameObject().SetActive(show);
    if (!show) return;
    // A drag wins over key aiming when both are active.
    if (dragging) {
        MarbleShot shot = SwipeToShot(finger->startScreenPosition, finger->screenPosition,
                                      static_cast<float>(input.screenHeight()));
        Draw(shot.power, shot.angle2D);
    } else {
        Draw(keyPower_, keyAngle_);
    }
}

void MarbleAimView::Draw(float power, float angle2D) {
    // From the marble itself, level: it hangs at the line, and its spot on the sand lies
    // under the HUD's panels.
    ko::Vector3 from = stage->curMarble->transform().position();
    ko::Vector3 dir = ShotDirection(angle2D);
    // Maps power 0.1..1 to 0..1 for length and colour: 0.55 gives 0.5, the middle length and pure
    // magenta.
    float t = (power - 0.1f) / 0.9f;
    ko::Vector3 tip = from + dir * ko::mathf::Lerp(minLength, maxLength, t);
    // Purple for a soft shot through magenta to red for a hard one: all of them read on sand.
    ko::Color color = t < 0.5f
                          ? ko::Color::Lerp(ko::Color::Hex(0x7B4DFF), ko::Color::Hex(0xE040C8), t * 2)
                          : ko::Color::Lerp(ko::Color::Hex(0xE040C8), ko::Color::Hex(0xFF3B3B), t * 2 - 1);
    shaft_->color = color;
    head_->color = color;
    // The shaft starts 0.22 out from the marble's centre rather than inside it.
    shaft_->SetPositions({from + dir * 0.22f, tip});
    ko::Vector3 side = ko::Vector3::Cross(ko::Vector3::up(), dir) * 0.22f;
    ko::Vector3 back = dir * -0.3f;
    // Three points make an open V: both ends lie 0.3 behind the tip and 0.22 to either side.
    head_->SetPositions({tip + back + side, tip, tip + back - side});
}
