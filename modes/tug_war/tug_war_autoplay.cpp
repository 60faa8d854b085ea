/*
 * Taps the screen on the bot's behalf, frame by frame, by reading the marker and window straight
 * from the HUD panel. Each update passes a chain of early returns (match running, bar visible, tap
 * interval elapsed, marker low enough) before one tap is queued at a point clear of the UI.
 */
#include "modes/tug_war/tug_war_autoplay.h"

#include "modes/tug_war/tug_war_panel.h"
#include "platform/engine/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"
#include "ui/game_ui_controller.h"

namespace {

// The good window's span on the bar, from its anchored x (as the HUD tests it).
constexpr float kWindowFrom = 265.0f;
constexpr float kWindowTo = 512.0f;

ko::RectTransform* RectOf(const ko::Ref<ko::Image>& image) {
    return image ? image->GetComponent<ko::RectTransform>() : nullptr;
}

// A point over the scene, clear of the HUD's panels.
ko::Vector2 TapPoint(const ko::InputSystem& input) {
    float w = static_cast<float>(input.screenWidth());
    float h = static_cast<float>(input.screenHeight());
    for (float y : {0.55f, 0.62f, 0.48f, 0.7f}) {
        ko::Vector2 p{w * 0.5f, h * y};
        if (!input.IsOverUi(p)) return p;
    }
    return {w * 0.5f, h * 0.55f};
}

}  // namespace

void TugWarAutoplay::Update() {
    GameUIController* hud = GameUIController::Instance;
    TugWarPanel* panel = hud ? hud->ModePanelAs<TugWarPanel>() : nullptr;
    if (!panel || !panel->started() || !hud->isStartGame || hud->endGame) return;
    auto* mark = RectOf(panel->markImage);
    auto* window = RectOf(panel->rangeImage);
    if (!mark || !window || !panel->barObj || !panel->barObj->activeInHierarchy()) return;
    double now = ko::Time::timeAsDouble();
    // The initial -1 means no tap yet, so the first one does not wait for the interval.
    if (lastTapAt_ >= 0 && now - lastTapAt_ < minTapInterval) return;
    // With the window at x 0 it spans 265 to 512; aim 0.45 puts the goal at 376.15, and slack 30
    // allows a tap once the marker is at 346.15 or lower.
    float from = window->anchoredPosition.x + kWindowFrom;
    float to = window->anchoredPosition.x + kWindowTo;
    float goal = from + (to - from) * aim;
    if (mark->anchoredPosition.x > goal - slack) return;
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    ko::ui::QueueTap(TapPoint(input), kFinger);
    lastTapAt_ = now;
    ++taps_;
}

TugWarAutoplay& AttachTugWarAutoplay() {
    // Repeated calls return the existing bot, so two never tap at once.
    if (auto* bot = ko::GameObject::FindObjectOfType<TugWarAutoplay>(true)) return *bot;
    return ko::GameObject::Create("TugWarAutoplay").AddComponent<TugWarAutoplay>();
}
