#include "ui/player_hud.h"

#include "platform/engine/application.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "ui/game_ui_controller.h"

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
    if (!transform().parent()) {
        if (ko::GameObject* container = ko::GameObject::Find(kContainerName)) {
            hudContainer = container;
            transform().SetParent(&container->transform(), false);
        }
        return;
    }
    // Nobody reads the label but the eye.
    if (!target || ko::Application::drawsNothing()) return;
    if (textName) textName->text = targetName;
    if (!isMineHud && (!IsInView(*target) || IsDistanceHide())) {
        if (textName) textName->text.clear();
        return;
    }
    ko::Camera* camera = ko::Camera::main();
    auto* rect = GetComponent<ko::RectTransform>();
    if (!camera || !rect) return;
    ko::Vector3 screen = camera->WorldToScreenPoint(target->position() + offset);
    ko::Vector2 goal(screen.x, screen.y);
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
