#include "modes/card_game/card_game_autoplay.h"

#include <cmath>

#include "modes/card_game/card_game_panel.h"
#include "modes/card_game/card_game_stage_manager.h"
#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"
#include "ui/game_ui_controller.h"

namespace {

constexpr float kKnobSpeed = 1600.0f;  // canvas pixels a second, as the knob is seen to move
constexpr float kEnd = 380.0f;

}  // namespace

CardGameAutoplay& CardGameAutoplay::Attach() {
    if (auto* bot = ko::GameObject::FindObjectOfType<CardGameAutoplay>(true)) return *bot;
    return ko::GameObject::Create("CardGameAutoplay").AddComponent<CardGameAutoplay>();
}

float CardGameAutoplay::Gauss() {
    double u1 = std::max(1e-9, rand_.NextDouble());
    double u2 = rand_.NextDouble();
    return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * ko::kPi * u2));
}

void CardGameAutoplay::Press() {
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    ko::Vector2 at{input.screenWidth() * 0.5f, input.screenHeight() * 0.78f};
    input.InjectFingerDown(kFinger, at);
    fingerDown_ = true;
    ++presses_;
}

void CardGameAutoplay::Update() {
    if (fingerDown_) {  // a tap: down one frame, up the next
        ko::Engine::Current().GetSystem<ko::InputSystem>().InjectFingerUp(kFinger);
        fingerDown_ = false;
        return;
    }
    GameUIController* hud = GameUIController::Instance;
    CardGameStageManager* stage = CardGameStageManager::instance;
    CardGamePanel* panel = hud ? hud->ModePanelAs<CardGamePanel>() : nullptr;
    if (!hud || !panel || !stage || hud->endGame) return;
    // What the player sees: which slider is up and where its knob is.
    int showing = 0;
    ko::Image* knob = nullptr;
    if (panel->rotationStageNode && panel->rotationStageNode->activeInHierarchy() &&
        panel->updateRotationImage) {
        showing = 1;
        knob = panel->rotationImage.get();
    } else if (panel->strengthStageNode && panel->strengthStageNode->activeInHierarchy() &&
               panel->updateStrengthImage) {
        showing = 2;
        knob = panel->strengthImage.get();
    }
    double now = ko::Time::timeAsDouble();
    if (!showing || !knob) {
        stageSeen_ = 0;
        pressAt_ = -1;
        hasLastX_ = false;
        return;
    }
    if (showing != stageSeen_) {
        stageSeen_ = showing;
        stageSince_ = now;
        look_ = rand_.Range(lookMin, lookMax);
        pressAt_ = -1;
        hasLastX_ = false;
    }
    auto* rect = knob->GetComponent<ko::RectTransform>();
    if (!rect) return;
    float x = rect->anchoredPosition.x;
    float dx = hasLastX_ ? x - lastX_ : 0;
    lastX_ = x;
    hasLastX_ = true;
    if (pressAt_ >= 0) {
        if (now >= pressAt_) {
            Press();
            pressAt_ = -1;
            stageSeen_ = -1;  // wait for the next slider
        }
        return;
    }
    if (now - stageSince_ < look_ || dx == 0) return;
    // Heading for the middle and far enough off to time it: the press lands when it gets
    // there, give or take the hand. The press takes a frame to reach the HUD.
    bool toward = (dx > 0 && x < -200) || (dx < 0 && x > 200);
    if (!toward || std::fabs(x) > kEnd) return;
    float frame = std::max(1e-3f, ko::Time::deltaTime());
    float eta = std::fabs(x) / kKnobSpeed - frame;
    pressAt_ = now + std::max(0.0f, eta + timingSpread * Gauss());
}

void CardGameAutoplay::OnDisable() {
    if (fingerDown_ && ko::Engine::Exists())
        ko::Engine::Current().GetSystem<ko::InputSystem>().InjectFingerUp(kFinger);
    fingerDown_ = false;
}
