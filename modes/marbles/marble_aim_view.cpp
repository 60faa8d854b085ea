/*
 * Draws the aim arrow with two line renderers that Awake creates and LateUpdate hides or reshapes
 * every frame. The first finger's drag so far goes through SwipeToShot, and the resulting angle
 * and power set the arrow's direction, length and colour.
 */
#include "modes/marbles/marble_aim_view.h"

#include "modes/marbles/marble_shot.h"
#include "platform/input/input_system.h"

void MarbleAimView::Awake() {
    ko::GameObject& shaft = ko::GameObject::Create("AimShaft", &transform());
    shaft_ = &shaft.AddComponent<ko::LineRenderer>();
    shaft_->width = 0.09f;
    ko::GameObject& head = ko::GameObject::Create("AimHead", &transform());
    head_ = &head.AddComponent<ko::LineRenderer>();
    head_->width = 0.07f;
    shaft.SetActive(false);
    head.SetActive(false);
}

void MarbleAimView::LateUpdate() {
    const ko::Finger* finger = nullptr;
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    const ko::Gesture& gesture = input.gesture();
    if (!gesture.fingers.empty()) finger = &gesture.fingers.front();
    // Half the swipe threshold is enough, so the arrow shows while the drag is still short of the
    // full one. ReadyToShoot must imply a loaded marble, because curMarble is used below without a
    // check.
    bool show =
        finger && stage && stage->ReadyToShoot() &&
        (finger->screenPosition - finger->startScreenPosition).magnitude() >= input.swipeThreshold * 0.5f;
    shaft_->gameObject().SetActive(show);
    head_->gameObject().SetActive(show);
    if (!show) return;

    MarbleShot shot = SwipeToShot(finger->startScreenPosition, finger->screenPosition,
                                  static_cast<float>(input.screenHeight()));
    ko::Vector3 from = stage->curMarble->transform().position();
    from.y = groundY;
    ko::Vector3 dir = ShotDirection(shot.angle2D);
    // Maps power 0.1 to 1 onto 0 to 1. Power 0.55 gives 0.5: with the default lengths an arrow 1.8
    // long, in pure gold.
    float t = (shot.power - 0.1f) / 0.9f;
    ko::Vector3 tip = from + dir * ko::mathf::Lerp(minLength, maxLength, t);
    ko::Color color = t < 0.5f
                          ? ko::Color::Lerp(ko::Color::white(), ko::Color::Hex(0xFFD23F), t * 2)
                          : ko::Color::Lerp(ko::Color::Hex(0xFFD23F), ko::Color::Hex(0xFF4D4D), t * 2 - 1);
    shaft_->color = color;
    head_->color = color;
    shaft_->SetPositions({from + dir * 0.2f, tip});
    ko::Vector3 side = ko::Vector3::Cross(ko::Vector3::up(), dir) * 0.22f;
    ko::Vector3 back = dir * -0.3f;
    // One stroke through the tip, its ends 0.3 back and 0.22 to either side.
    head_->SetPositions({tip + back + side, tip, tip + back - side});
}
