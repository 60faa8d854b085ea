#include "modes/guess_order/guess_order_autoplay.h"

#include "modes/guess_order/guess_order_lamp.h"
#include "modes/guess_order/guess_order_stage_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_testing.h"

namespace {

constexpr double kRetrySeconds = 1.0;  // a start tap that did not land is tried again

}  // namespace

void GuessOrderAutoplay::Watch() {
    const GuessOrderStageManager* stage = GuessOrderStageManager::instance;
    for (int k = 0; k < 3; ++k) {
        const GuessOrderLamp* lamp = stage->Lamp(k);
        if (!lamp) continue;
        while (flashes_[k] < lamp->flashes()) {
            ++flashes_[k];
            seen_.push_back(k);
        }
    }
}

void GuessOrderAutoplay::Update() {
    GuessOrderStageManager* stage = GuessOrderStageManager::instance;
    if (!stage) return;
    Watch();
    if (!stage->isGaming) return;
    double now = ko::Time::timeAsDouble();

    ko::GameObject* start = stage->startObj1.get();
    if (start && start->activeInHierarchy() && !stage->isChoosing) {
        if (startAt_ < 0) startAt_ = now + Draw(startDelayMin, startDelayMax);
        if (now < startAt_) return;
        seen_.clear();  // a new round, a new sequence to remember
        TapAt(*start);
        startAt_ = now + kRetrySeconds;
        return;
    }
    startAt_ = -1;

    // The answers: the next one is the first the HUD's row has not filled yet.
    if (!stage->isChoosing) {
        tapAt_ = -1;
        return;
    }
    size_t next = static_cast<size_t>(stage->curCount);
    if (next >= seen_.size()) return;
    if (tapAt_ < 0) tapAt_ = now + Draw(firstTapMin, firstTapMax);
    if (now < tapAt_) return;
    ko::Animator* button = stage->ButtonAnimator(seen_[next]);
    if (!button) return;
    TapAt(button->gameObject());
    ++taps_;
    tapAt_ = now + Draw(tapGapMin, tapGapMax);
}

void GuessOrderAutoplay::TapAt(const ko::GameObject& target) {
    ko::Camera* camera = ko::Camera::main();
    if (!camera) return;
    // The middle of the top it sees: a finger goes on the cap, not the side.
    const auto* collider = target.GetComponent<ko::Collider>();
    ko::Vector3 world = target.transform().position();
    if (collider) {
        ko::Bounds box = collider->bounds();
        world = {box.center.x, box.max().y - 0.1f, box.center.z};
    }
    ko::Vector3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0) return;
    ko::ui::QueueTap({screen.x, screen.y}, kFinger);
}

GuessOrderAutoplay& AttachGuessOrderAutoplay() {
    return ko::GameObject::Create("GuessOrderAutoplay").AddComponent<GuessOrderAutoplay>();
}
