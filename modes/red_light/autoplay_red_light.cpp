/*
 * Each frame turns the doll's state and the local runner's record into a wish to run, and acts on
 * it once it has held for reactionTime. Press and Release keep pressing_ in step with the injected
 * touch, so finger downs and ups come in pairs.
 */
#include "modes/red_light/autoplay_red_light.h"

#include "match/fake_player_manager.h"
#include "modes/red_light/player_logic.h"
#include "platform/input/input_system.h"

RedLightAutoplay& RedLightAutoplay::Attach() {
    if (auto* bot = ko::GameObject::FindObjectOfType<RedLightAutoplay>(true)) return *bot;
    return ko::GameObject::Create("RedLightAutoplay").AddComponent<RedLightAutoplay>();
}

bool RedLightAutoplay::FindScene() {
    if (!teacher_) teacher_ = ko::GameObject::FindObjectOfType<TeacherLogic>();
    // The stick shows once the HUD knows the mode.
    if (!joystick_ || !joystick_->isActiveAndEnabled())
        joystick_ = ko::GameObject::FindObjectOfType<ko::Joystick>();
    return teacher_ && joystick_;
}

bool RedLightAutoplay::WantsToRun() const {
    auto* sim = FakePlayerManager::Instance;
    if (!teacher_ || !sim || sim->gameState != FakeGameState::Running) return false;
    PlayerInfo* me = sim->MyPlayerInfo();
    if (!me || me->state != PlayerProgressState::InChallenge) return false;
    return teacher_->state == TeacherAIState::Writing || teacher_->state == TeacherAIState::TurningToBack;
}

void RedLightAutoplay::Update() {
    if (!FindScene()) {
        Release();  // the stick went with its scene; the touch must not outlive it
        return;
    }
    bool want = WantsToRun();
    double now = ko::Time::timeAsDouble();
    if (want != wanted_) {
        wanted_ = want;
        wantedSince_ = now;
    }
    // Letting go never waits on a wish to run; both wait out the reaction time.
    if (now - wantedSince_ + 1e-6 < reactionTime) return;
    if (!want) {
        Release();
        return;
    }
    if (!runner_) runner_ = ko::GameObject::FindObjectOfType<PlayerLogic>();
    float steer = 0;
    // The field's middle is z = 0: at z = 2 the steer is -0.3, and at z = 4 the -0.6 is held to
    // -0.4.
    if (runner_) steer = ko::mathf::Clamp(-runner_->transform().position().z * centering, -0.4f, 0.4f);
    Press({steer, 1.0f});
}

void RedLightAutoplay::Press(ko::Vector2 axes) {
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    if (!pressing_) {
        down_ = joystick_->area().center();
        input.InjectFingerDown(kFinger, down_);
        pressing_ = true;
    }
    // Normalized, so the drag reaches the stick's full radius whatever the steer.
    input.InjectFingerMove(kFinger, down_ + axes.normalized() * joystick_->radius);
}

void RedLightAutoplay::Release() {
    if (!pressing_) return;
    ko::Engine::Current().GetSystem<ko::InputSystem>().InjectFingerUp(kFinger);
    pressing_ = false;
}

void RedLightAutoplay::OnDisable() {
    // At shutdown the engine may already be gone, and Release needs it.
    if (ko::Engine::Exists()) Release();
}
