/*
 * Plays the local jumper by looking at the picture and tapping the buttons. Each frame Update
 * first records lit panels that are on screen, then goes through a chain of waits (buttons shown,
 * flash watched, landed, thought it over, last tap old enough) before ChooseSide picks a side and
 * a tap is queued. What WatchFlashes stored per row is used only when the panels of that row give
 * nothing away themselves.
 */
#include "modes/glass_bridge/autoplay_glass_bridge.h"

#include "modes/glass_bridge/cross_bridge_dir_control.h"
#include "modes/glass_bridge/cross_bridge_player_logic.h"
#include "modes/glass_bridge/cross_bridge_stage_logic.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_testing.h"
#include "ui/game_ui_controller.h"

namespace {

// Seconds between taps. A queued tap may not have started the jump by the next frame, and without
// this gap the same jump would be tapped again.
constexpr double kTapRetry = 0.5;

// Whether a point of the world shows inside the picture.
bool OnScreen(ko::Vector3 world) {
    ko::Camera* camera = ko::Camera::main();
    if (!camera) return false;
    ko::Vector3 v = camera->WorldToViewportPoint(world);
    // The z test is needed because a point behind the camera can still project into the 0..1
    // square.
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace

GlassBridgeAutoplay& GlassBridgeAutoplay::Attach() {
    if (auto* bot = ko::GameObject::FindObjectOfType<GlassBridgeAutoplay>(true)) return *bot;
    return ko::GameObject::Create("GlassBridgeAutoplay").AddComponent<GlassBridgeAutoplay>();
}

int GlassBridgeAutoplay::RememberedSide(int row) const {
    if (row < 0 || row >= kRows) return -1;
    return memory_[static_cast<size_t>(row)];
}

void GlassBridgeAutoplay::WatchFlashes() {
    CrossBridgeStageLogic* bridge = CrossBridgeStageLogic::instance;
    if (!bridge) return;
    for (const ko::Ref<BridgeItem>& panel : bridge->BridgeList) {
        if (!panel || !panel->mBridgeLight || !panel->mBridgeLight->activeInHierarchy()) continue;
        int row = panel->Row();
        // A row is rolled for once. At 60 frames a second a 0.2 s flash spans about 12 frames, and
        // rolling on each would lift the 1.5% slip to about 17%.
        if (row < 0 || row >= kRows || seen_[static_cast<size_t>(row)]) continue;
        if (!OnScreen(panel->mBridgeLight->transform().position())) continue;
        auto r = static_cast<size_t>(row);
        seen_[r] = true;
        int side = panel->IsLeft() ? 0 : 1;
        // Eight quick flashes are a lot to hold in mind.
        if (random_.Range(0.0f, 1.0f) < misrememberChance) side = 1 - side;
        memory_[r] = side;
        unsure_[r] = random_.Range(0.0f, 1.0f) < unsureChance;
    }
}

int GlassBridgeAutoplay::ChooseSide(int row, double now) {
    CrossBridgeStageLogic* bridge = CrossBridgeStageLogic::instance;
    if (row >= kRows || !bridge) return 1;  // the last jump goes to the finish either way
    BridgeItem* left = bridge->Panel(row * 2);
    BridgeItem* right = bridge->Panel(row * 2 + 1);
    // What the bridge itself shows beats memory: a gone panel, a panel somebody stands on.
    if (left && left->isBroken()) return 1;
    if (right && right->isBroken()) return 0;
    // Only tempered panels set isTrigged, so a marked panel is known to hold.
    if (left && left->isTrigged) return 0;
    if (right && right->isTrigged) return 1;

    auto r = static_cast<size_t>(row);
    if (rowWatched_ != row) {
        rowWatched_ = row;
        rowSince_ = now;
    }
    bool sure = memory_[r] >= 0 && !unsure_[r];
    if (sure) return memory_[r];
    GameUIController* hud = GameUIController::Instance;
    bool hurry = hud && hud->gameTime <= hurryAtSeconds;
    if (!hurry && now - rowSince_ < patienceSeconds) return -1;  // let somebody else try it
    // A doubtful memory is still preferred to chance; only a row with no recorded flash is picked
    // at random.
    return memory_[r] >= 0 ? memory_[r] : random_.Next(0, 2);
}

void GlassBridgeAutoplay::Update() {
    WatchFlashes();
    CrossBridgePlayerLogic* me = CrossBridgePlayerLogic::instance;
    auto* control = controls_.First();
    double now = ko::Time::timeAsDouble();
    if (!me || !control || !control->IsShown()) {
        buttonsSince_ = -1;
        return;
    }
    if (buttonsSince_ < 0) buttonsSince_ = now;
    if (now - buttonsSince_ < watchFlashSeconds) return;
    if (me->IsJumping()) {
        // Forgetting the landing during a jump makes the first frame after it stamp a new time and
        // draw a new think_.
        landedAt_ = -1;
        return;
    }
    if (landedAt_ < 0) {
        landedAt_ = now;
        think_ = random_.Range(thinkMin, thinkMax);
    }
    if (now - landedAt_ < think_) return;
    if (lastTapAt_ >= 0 && now - lastTapAt_ < kTapRetry) return;

    // From panel 5 (row 2) the next row is 5 / 2 + 1 = 3; a negative index means no jump yet, so
    // row 0.
    int row = me->curBridgeIndex < 0 ? 0 : me->curBridgeIndex / 2 + 1;
    int side = ChooseSide(row, now);
    if (side < 0) return;
    const ko::Ref<ko::Button>& button = side == 0 ? control->leftBtn : control->rightBtn;
    if (!button || !button->IsInteractable()) return;
    ko::ui::QueueTap(ko::ui::ScreenCenter(*button));
    lastTapAt_ = now;
    ++taps_;
}
