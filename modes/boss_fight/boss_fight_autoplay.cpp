/*
 * Plays the boss fight by injecting touch input, so the stage is driven the way a player's finger
 * would drive it. Each frame of the run, Update picks a lane from the pick-ups ahead and turns the
 * sideways distance into a drag; during the fight it queues taps at a fixed interval. The steering
 * finger stays down between frames, so `pressing_` and `finger_` must match what was last
 * injected, and leaving the run or disabling the component lifts it.
 */
#include "modes/boss_fight/boss_fight_autoplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "modes/boss_fight/boss_fight_buff_spawn_point.h"
#include "modes/boss_fight/boss_fight_parts.h"
#include "modes/boss_fight/boss_fight_stage_manager.h"
#include "platform/engine/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_testing.h"

namespace {

ko::InputSystem& Input() {
    return ko::Engine::Current().GetSystem<ko::InputSystem>();
}

// A point over the scene, clear of the HUD's panels.
ko::Vector2 ScenePoint(const ko::InputSystem& input) {
    float w = static_cast<float>(input.screenWidth());
    float h = static_cast<float>(input.screenHeight());
    // Tried in this order; on a screen 1000 high the first is y = 600, which is also the fallback
    // when the HUD covers all four.
    for (float y : {0.6f, 0.66f, 0.52f, 0.72f}) {
        ko::Vector2 p{w * 0.5f, h * y};
        if (!input.IsOverUi(p)) return p;
    }
    return {w * 0.5f, h * 0.6f};
}

struct Seen {
    float x = 0, z = 0;
    // True for the add tag; any other pick-up counts as harm.
    bool good = false;
};

}  // namespace

float BossFightAutoplay::TargetX(float x, float z) {
    std::vector<Seen> ahead;
    for (auto* point : spawnPoints_.All()) {
        if (!point->gameObject().activeInHierarchy()) continue;
        ko::GameObject* pick = point->pickUp();
        if (!pick || !pick->activeInHierarchy()) continue;
        ko::Vector3 p = pick->transform().position();
        // The 0.2 margin drops the row the runner is already reaching. At z = 10 with a lookAhead
        // of 8, pick-ups from 10.2 to 18 count.
        if (p.z < z + 0.2f || p.z > z + lookAhead) continue;
        ahead.push_back({p.x, p.z, pick->CompareTag(BossFightPlayerLogic::kAddTag)});
    }
    if (ahead.empty()) return x;
    // The next row decides: its nearest health pick-up, else the lane nearest to the runner
    // that holds no harm.
    float rowZ = std::min_element(ahead.begin(), ahead.end(), [](auto& a, auto& b) { return a.z < b.z; })->z;
    const float* best = nullptr;
    float bestCost = 1e9f;
    for (const float& lane : boss_fight_content::kLanes) {
        bool good = false, bad = false;
        for (const Seen& s : ahead) {
            if (std::abs(s.z - rowZ) > 0.5f || std::abs(s.x - lane) > 0.3f) continue;
            (s.good ? good : bad) = true;
        }
        // One harmful pick-up rules the lane out, even if a health pick-up shares it.
        if (bad) continue;
        // Health is worth 3 units of sideways travel: a health lane 2 away costs 2 and beats an
        // empty lane underfoot at 3, but one 4 away loses to it.
        float cost = std::abs(lane - x) + (good ? 0.0f : 3.0f);
        if (cost < bestCost) {
            bestCost = cost;
            best = &lane;
        }
    }
    // With harm in every lane the runner holds its course.
    return best ? *best : x;
}

void BossFightAutoplay::Update() {
    BossFightStageManager* stage = BossFightStageManager::instance;
    if (!stage || !stage->playerObj) {
        Lift();
        return;
    }
    if (stage->isRunning) {
        ko::Vector3 p = stage->playerObj->transform().position();
        float target = TargetX(p.x, p.z);
        // A speed of zero or less would break the division below. At 0.01, a target 1 unit away
        // asks for 200 pixels before the clamp.
        float hs = stage->horizontalSpeed > 0 ? stage->horizontalSpeed : 1.0f;
        // The runner moves half way to the finger's target each frame: aim twice as far.
        float pixels = std::clamp(2.0f * (target - p.x) / hs, -maxDragPerFrame, maxDragPerFrame);
        // Within 0.02 the finger rests but stays down, which avoids jitter around the lane.
        if (std::abs(target - p.x) > 0.02f) Drag(pixels);
        return;
    }
    Lift();
    if (!stage->isFighting) return;
    double now = ko::Time::timeAsDouble();
    // A negative time means no tap yet, so the first one goes out without waiting.
    if (lastTapAt_ >= 0 && now - lastTapAt_ < tapInterval) return;
    ko::ui::QueueTap(ScenePoint(Input()), kTapFinger);
    lastTapAt_ = now;
    ++taps_;
}

void BossFightAutoplay::Drag(float pixels) {
    auto& input = Input();
    ko::Vector2 centre = ScenePoint(input);
    // On a screen 1000 wide the finger stays between x = 100 and 900; a move from 880 by 30 lifts
    // it and presses again at 500.
    float reach = static_cast<float>(input.screenWidth()) * 0.4f;
    // A thumb near the screen's side lifts and comes down again in the middle.
    if (pressing_ && std::abs(finger_.x + pixels - centre.x) > reach) Lift();
    if (!pressing_) {
        finger_ = centre;
        input.InjectFingerDown(kSteerFinger, finger_);
        pressing_ = true;
        // This frame's pixels are dropped; Update works out the distance afresh next time.
        return;  // the drag starts on the next frame
    }
    finger_.x += pixels;
    input.InjectFingerMove(kSteerFinger, finger_);
}

void BossFightAutoplay::Lift() {
    if (!pressing_) return;
    // The flag is cleared even when the engine is gone and there is no input system to tell.
    if (ko::Engine::Exists()) Input().InjectFingerUp(kSteerFinger);
    pressing_ = false;
}

void BossFightAutoplay::OnDisable() {
    // Update no longer runs once disabled, so a held finger would stay down.
    Lift();
}

BossFightAutoplay& AttachBossFightAutoplay() {
    // Reusing a bot keeps two of them from driving the same finger ids.
    if (auto* bot = ko::GameObject::FindObjectOfType<BossFightAutoplay>(true)) return *bot;
    return ko::GameObject::Create("BossFightAutoplay").AddComponent<BossFightAutoplay>();
}
