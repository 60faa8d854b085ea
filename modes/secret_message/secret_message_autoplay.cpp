/*
 * Plays by injecting a single finger into the input system. Each Update judges whether the guard
 * is walking and not looking, notes when that judgement last changed, and presses or lifts once it
 * has held long enough. Without a stage, a guard or a running match the finger is lifted at once.
 */
#include "modes/secret_message/secret_message_autoplay.h"

#include "modes/secret_message/seccret_message_stage_manager.h"
#include "platform/engine/time.h"
#include "platform/input/input_system.h"

SecretMessageAutoplay& SecretMessageAutoplay::Attach() {
    // An existing bot is reused, so repeated calls don't put two on the same finger.
    if (auto* bot = ko::GameObject::FindObjectOfType<SecretMessageAutoplay>(true)) return *bot;
    return ko::GameObject::Create("SecretMessageAutoplay").AddComponent<SecretMessageAutoplay>();
}

void SecretMessageAutoplay::Update() {
    SeccretMessageStageManager* stage = SeccretMessageStageManager::instance;
    SeccretMessageNpc* guard = stage ? stage->seccretMessageNpc.get() : nullptr;
    if (!stage || !guard || !stage->gameStart) {
        Release();
        return;
    }
    // What it watches: the guard walking (its stride, its back turned to the talkers).
    bool safe = guard->isWalk && !guard->isLooking();
    double now = ko::Time::timeAsDouble();
    if (safe != safe_) {
        safe_ = safe;
        since_ = now;
    }
    // The small margin keeps rounding from costing an extra frame when a wait lands right on its
    // threshold.
    double waited = now - since_ + 1e-6;
    if (!safe && holding_ && waited >= reactionTime) Release();
    // since_ restarts at each change, so a safe spell of 0.1 s is under settleTime and brings no
    // press.
    if (safe && !holding_ && waited >= settleTime) Press();
}

void SecretMessageAutoplay::Press() {
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    // Right of the middle, above the meter: nothing of the HUD there takes a finger.
    ko::Vector2 at{static_cast<float>(input.screenWidth()) * 0.8f,
                   static_cast<float>(input.screenHeight()) * 0.3f};
    input.InjectFingerDown(kFinger, at);
    holding_ = true;
}

void SecretMessageAutoplay::Release() {
    // Makes repeated calls harmless: one finger-up for each finger-down.
    if (!holding_) return;
    ko::Engine::Current().GetSystem<ko::InputSystem>().InjectFingerUp(kFinger);
    holding_ = false;
}

void SecretMessageAutoplay::OnDisable() {
    if (ko::Engine::Exists()) Release();
}
