/*
 * Update drives the label each frame: it attaches the label to its container, restores the name,
 * blanks it when Showable or IsCrowdHide rules it out, and otherwise glides toward the target's
 * screen point. IsCrowdHide finds the other labels by walking the container's children, so no
 * separate list has to be kept in step. The local player's label skips those tests, yet the others
 * still give way where they would overlap it.
 */
#include "ui/player_hud.h"

#include <cmath>

#include "platform/engine/application.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "ui/game_ui_controller.h"
#include "ui/text_fit.h"

void PlayerHud::Awake() {
    transform().SetLocalScale(ko::Vector3::one());
}

void PlayerHud::StartInit(const std::string& playName, bool isMine) {
    targetName = playName;
    isMineHud = isMine;
    if (!textName) return;
    textName->text = playName;
    if (isMine) textName->color = ko::Color::green();
}

void PlayerHud::Update() {
    // The container is sought by name each frame until it exists, and positioning starts on a
    // later frame than the attaching. While hudContainer is null, IsCrowdHide hides nothing.
    if (!transform().parent()) {
        if (ko::GameObject* container = ko::GameObject::Find(kContainerName)) {
            hudContainer = container;
            transform().SetParent(&container->transform(), false);
        }
        return;
    }
    // Nobody reads the label but the eye.
    if (!target || ko::Application::drawsNothing()) return;
    // Written anew each frame because the branch below clears it; this brings the name back once
    // the label may show again.
    if (textName) textName->text = targetName;
    if (!isMineHud && (!Showable() || IsCrowdHide())) {
        if (textName) textName->text.clear();
        return;
    }
    ko::Camera* camera = ko::Camera::main();
    auto* rect = GetComponent<ko::RectTransform>();
    if (!camera || !rect) return;
    ko::Vector3 screen = camera->WorldToScreenPoint(target->position() + offset);
    ko::Vector2 goal(screen.x, screen.y);
    // Covers half the remaining distance per update: from x 100 toward 200 it moves to 150, then
    // 175.
    rect->SetScreenPosition(ko::Vector2::Lerp(rect->screenPosition(), goal, 0.5f));
}

bool PlayerHud::IsInView(const ko::Transform& t) const {
    ko::Camera* camera = ko::Camera::main();
    if (!camera) return false;
    const ko::Transform& eye = camera->transform();
    ko::Vector3 toTarget = t.position() - eye.position();
    // A point behind the camera can project inside the screen; the angle rules it out.
    if (ko::Vector3::Dot(eye.forward(), toTarget) <= 0) return false;
    ko::Vector3 viewport = camera->WorldToViewportPoint(t.position());
    return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

float PlayerHud::GetCameraDistance() const {
    ko::Camera* camera = ko::Camera::main();
    if (!camera || !target) return 0;
    return ko::Vector3::Distance(target->position(), camera->transform().position());
}

bool PlayerHud::IsDistanceHide() const {
    GameUIController* hud = GameUIController::Instance;
    if (!hud || !hud->checkHudDistance) return false;
    return GetCameraDistance() > hud->hideHudDistance;
}

bool PlayerHud::Showable() const {
    if (!target || isMineHud || !IsInView(*target) || IsDistanceHide()) return false;
    // A label that would stick out past a side of the screen is left out rather than cut.
    ko::Camera* camera = ko::Camera::main();
    if (!camera || !textName) return true;
    float x = camera->WorldToViewportPoint(target->position() + offset).x;
    float half = HalfWidth();
    // With x at 0.95 and a half width of 0.08 the right edge would be at 1.03, so the label is
    // left out.
    return x - half >= 0 && x + half <= 1;
}

bool PlayerHud::IsCrowdHide() const {
    GameUIController* hud = GameUIController::Instance;
    ko::Camera* camera = ko::Camera::main();
    if (!hud || !camera || isMineHud || !hudContainer || !target) return false;
    const float mine = GetCameraDistance();
    ko::Vector3 at = camera->WorldToViewportPoint(target->position() + offset);
    float halfWidth = HalfWidth();
    int nearer = 0;
    for (ko::Transform* child : hudContainer->transform().children()) {
        auto* other = child->gameObject().GetComponent<PlayerHud>();
        if (!other || other == this || !other->target) continue;
        float d = other->GetCameraDistance();
        // Equal distances are ordered by object, so two labels never both give way.
        bool closer = other->isMineHud || d < mine || (d == mine && other < this);
        // Showable is asked rather than IsCrowdHide, which would call back into this one; a nearer
        // label therefore counts even if the crowd hides it too. The own label needs its separate
        // test because Showable is false for it.
        if (!closer || !(other->isMineHud || other->Showable())) continue;
        // With maxNameBars at 3, the third nearer label hides this one. The own label takes none
        // of those places but still goes on to the overlap test.
        if (!other->isMineHud && ++nearer >= hud->maxNameBars) return true;
        // A nearer label in the same place keeps it; this one would only blot it out.
        ko::Vector3 there = camera->WorldToViewportPoint(other->target->position() + other->offset);
        float otherHalf = other->HalfWidth();
        if (std::abs(there.x - at.x) < halfWidth + otherHalf && std::abs(there.y - at.y) < kLabelHeight)
            return true;
    }
    return false;
}

float PlayerHud::HalfWidth() const {
    if (!textName) return 0;
    // The cache is keyed by the name alone, so a later change of font size or boldness is not
    // noticed. A width of 0 is measured again on the next call. A name 216 units wide gives 108 /
    // 1080 = 0.1.
    if (measuredName_ != targetName || halfWidth_ <= 0) {
        measuredName_ = targetName;
        halfWidth_ = text_fit::Width(targetName, textName->fontSize, textName->bold) * 0.5f / kCanvasWidth;
    }
    return halfWidth_;
}
