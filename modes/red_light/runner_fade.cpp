#include "modes/red_light/runner_fade.h"

#include <algorithm>

#include "modes/red_light/player_logic.h"
#include "platform/engine/application.h"
#include "platform/render/camera.h"

namespace {
constexpr float kChest = 0.9f;          // the figures' middle above their feet
constexpr float kRunnerRadius = 0.45f;  // half a figure's width, with a little room
constexpr float kPlayerRadius = 0.7f;   // of the local figure, what must stay seen
constexpr float kBehindPlayer = 2.5f;   // this much nearer the camera, a runner fills the screen's bottom
}  // namespace

bool RunnerFade::Occludes(ko::Vector3 eye, ko::Vector3 player, ko::Vector3 runner) {
    ko::Vector3 sight = player - eye;
    float length2 = ko::Vector3::Dot(sight, sight);
    if (length2 <= 1e-6f) return false;
    float t = ko::Vector3::Dot(runner - eye, sight) / length2;
    if (t <= 0 || t >= 1) return false;  // behind the camera or beyond the player
    ko::Vector3 nearest = eye + sight * t;
    // The cone from the eye to the player's outline is t times the outline wide there.
    return ko::Vector3::Distance(runner, nearest) < kRunnerRadius + t * kPlayerRadius;
}

void RunnerFade::LateUpdate() {
    // It only changes how the figure is drawn.
    if (ko::Application::drawsNothing()) return;
    if (!player_) {
        if (auto* logic = ko::GameObject::FindObjectOfType<PlayerLogic>()) player_ = &logic->transform();
    }
    ko::Camera* camera = ko::Camera::main();
    bool hide = false;
    if (player_ && camera) {
        ko::Vector3 up{0, kChest, 0};
        ko::Vector3 eye = camera->transform().position();
        ko::Vector3 at = transform().position() + up;
        ko::Vector3 mine = player_->position() + up;
        ko::Vector3 forward = camera->transform().forward();
        bool underCamera =
            ko::Vector3::Dot(at - eye, forward) < ko::Vector3::Dot(mine - eye, forward) - kBehindPlayer;
        hide = Occludes(eye, mine, at) || underCamera;
    }
    float goal = hide ? ghostAlpha : 1.0f;
    float step = fadeSpeed * ko::Time::deltaTime();
    alpha_ = goal < alpha_ ? std::max(goal, alpha_ - step) : std::min(goal, alpha_ + step);
    if (material) {
        material->transparent = alpha_ < 0.999f;
        material->color = material->color.WithAlpha(alpha_);
    }
    if (eyes) eyes->gameObject().SetActive(alpha_ > 0.6f);
}
