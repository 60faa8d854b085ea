/*
 * Runs the local player's two rounds as a chain of camera callbacks and delayed calls: start tap,
 * camera to the lamps, scheduled flashes, camera back, answers, then the next round or an outcome.
 * Fingers and keys both end in OnTagTapped, which applies the phase rules. isGaming means the
 * player's result is still open, and isChoosing lets the buttons and the answering clock work.
 * Since the match can be decided while a step is waiting, ShowTip's callback, RealStartGame and
 * EnableStartButton check isGaming again. Wins and losses are both reported through DecideMatch.
 */
#include "modes/guess_order/guess_order_stage_manager.h"

#include "core/event_center.h"
#include "match/match_outcome.h"
#include "modes/guess_order/guess_order_button_fx.h"
#include "modes/guess_order/guess_order_events.h"
#include "modes/guess_order/guess_order_lamp.h"
#include "modes/scene_kit/scene_sound.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kCameraSeconds = 0.5f;
constexpr float kFlashSeconds = 0.7f;
constexpr float kRoundOneGap = 0.5f;
// Round 2 keeps its pace of a flash every 0.7 s, but each lamp goes dark for the last part
// of its slot: the same lamp twice in a row reads as two flashes, not one long one.
constexpr float kRoundTwoDark = 0.2f;
constexpr float kAnswerPause = 0.5f;
constexpr float kStartReturnSeconds = 0.5f;
constexpr float kVictoryDelay = 0.5f;
constexpr float kLossDelay = 0.1f;

using scene_kit::PlaySound;

void SoftImpact() {
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
}

}  // namespace

// --- life cycle --------------------------------------------------------------------------------

void GuessOrderStageManager::Awake() {
    CCStageManager::Awake();
    instance = this;
}

void GuessOrderStageManager::OnDestroy() {
    CCStageManager::OnDestroy();
    // Clears the pointer only if it is still this stage, so destroying an old stage late does not
    // wipe out a newer one.
    if (instance == this) instance = nullptr;
}

void GuessOrderStageManager::OnEnable() {
    // listening_ keeps connect and disconnect in pairs: a second enable would otherwise connect
    // twice and judge each tap twice.
    if (listening_) return;
    ko::Ref<GuessOrderStageManager> self(this);
    fingerToken_ = ko::Input::system().onFingerDown.Connect([self](const ko::Finger& finger) {
        if (self) self->OnFingerDown(finger);
    });
    listening_ = true;
}

void GuessOrderStageManager::OnDisable() {
    if (!listening_) return;
    // While the program shuts down the engine may already be gone, and the input system must not
    // be asked for then.
    if (ko::Engine::Exists()) ko::Input::system().onFingerDown.Disconnect(fingerToken_);
    listening_ = false;
}

void GuessOrderStageManager::Update() {
    ReadKeys();
    // Time runs only while answers are accepted, so flashes and camera turns cost the player
    // nothing.
    if (!isGaming || !isChoosing) return;
    leftTime -= ko::Time::deltaTime();
    if (leftTime <= 0) {
        leftTime = 0;
        TimeOver();
    }
}

// --- the simulator's announcements ------------------------------------------------------------

void GuessOrderStageManager::OnGameStart() {
    CCStageManager::OnGameStart();
    isGaming = true;
    isChoosing = false;
    // The slot search below looks for -1. Without this reset a second start would find no free
    // slot and loop for ever.
    roundResult1.fill(-1);
    roundResult2.fill(-1);
    // Each light goes into the first free slot from a random one on: round 1 shows every
    // light once, round 2 every light at least once and two more drawn at random.
    for (int j = 0; j < 3; ++j) {
        // Example for round 1: draws 1, 1, 2 put light 0 in slot 1, light 1 in slot 2 (1 is taken)
        // and light 2 in slot 0 (2 and then 0 are tried), giving {2, 0, 1}. At most two slots are
        // filled when a light is placed, so the search ends.
        int slot = rand.Next(0, 3);
        while (roundResult1[static_cast<size_t>(slot)] != -1) slot = (slot + 1) % 3;
        roundResult1[static_cast<size_t>(slot)] = j;
        slot = rand.Next(0, 5);
        while (roundResult2[static_cast<size_t>(slot)] != -1) slot = (slot + 1) % 5;
        roundResult2[static_cast<size_t>(slot)] = j;
    }
    // Drawn after all three lights are placed. Both sequences share one generator, so reordering
    // the draws changes what a given seed produces.
    for (int& k : roundResult2)
        if (k == -1) k = rand.Next(0, 3);
    MoveCamera(cameraGameStartPoint, kCameraSeconds);
}

void GuessOrderStageManager::OnTimeOver() {
    CCStageManager::OnTimeOver();
    // The match is over for everybody else. A player still in a round plays it out on the
    // answering clock; one who never started it (or the next one) is out, or the match
    // would wait on the start button for ever. The round in play ends the match when it
    // ends, unless it won it.
    if (!isGaming || decided_) return;
    if (inRound_) {
        // Only noted here. NextRound turns it into a loss after round 1, while a completed round 2
        // still wins.
        matchTimeOver_ = true;
        return;
    }
    OutOfTime();
}

void GuessOrderStageManager::OutOfTime() {
    isGaming = false;
    isChoosing = false;
    ShowStart(false);
    DecideMatch(false, OutcomeCause::TimeUp);
}

void GuessOrderStageManager::OnStageComplete(bool isWin) {
    CCStageManager::OnStageComplete(isWin);
    // Set for a win and a loss alike, and the flags are dropped with it, so steps still waiting
    // find the match closed.
    decided_ = true;
    isGaming = false;
    isChoosing = false;
    ShowStart(false);
}

// --- input -------------------------------------------------------------------------------------

void GuessOrderStageManager::OnFingerDown(const ko::Finger& finger) {
    ko::Camera* camera = ko::Camera::main();
    if (!camera) return;
    ko::Vector3 from = finger.GetStartWorldPosition(0.1f);
    // The ray leaves the camera through the point where the finger went down, so it hits what the
    // player sees under the finger.
    ko::Vector3 direction = from - camera->transform().position();
    ko::RaycastHit hit;
    if (!ko::Physics::Raycast(from, direction.normalized(), hit)) return;
    OnTagTapped(hit.tag());
}

void GuessOrderStageManager::ReadKeys() {
    // Keys stand in for the fingers on a desktop: up starts, left / down / right answer.
    bool startShown = startObj1 && startObj1->activeInHierarchy();
    // A key has no ray to miss a hidden object, so the start button's visibility is checked here
    // by hand.
    if (startShown && (ko::Input::GetKeyDown(ko::Key::Up) || ko::Input::GetKeyDown(ko::Key::W)))
        OnTagTapped("GuessOrderStart");
    if (ko::Input::GetKeyDown(ko::Key::Left) || ko::Input::GetKeyDown(ko::Key::A))
        OnTagTapped("GuessOrderButton1");
    if (ko::Input::GetKeyDown(ko::Key::Down) || ko::Input::GetKeyDown(ko::Key::S))
        OnTagTapped("GuessOrderButton2");
    if (ko::Input::GetKeyDown(ko::Key::Right) || ko::Input::GetKeyDown(ko::Key::D))
        OnTagTapped("GuessOrderButton3");
}

void GuessOrderStageManager::OnTagTapped(std::string_view tag) {
    if (tag == "GuessOrderStart") {
        // The start tap counts only outside the answering phase. OnStartBtnClicked then refuses it
        // during the flashes and camera turns as well.
        if (isGaming && !isChoosing) OnStartBtnClicked();
        return;
    }
    // Tags count from 1 and light indices from 0: "GuessOrderButton3" is judged as light 2.
    for (int k = 0; k < 3; ++k) {
        if (tag != "GuessOrderButton" + std::to_string(k + 1)) continue;
        if (!isChoosing) return;
        // Played from time 0, so a quick second tap on the same button restarts its press.
        if (ko::Animator* button = ButtonAnimator(k)) button->Play(kButtonState, 0.0f);
        JudgeResult(k);
        return;
    }
}

// --- a round -----------------------------------------------------------------------------------

void GuessOrderStageManager::OnStartBtnClicked() {
    // The start button is gone as soon as it is pressed, so a second tap finds nothing.
    if (inRound_) return;
    // Stays set through flashes, camera turns and answers until NextRound clears it; OnTimeOver
    // relies on it to tell a running round from a waiting start button.
    inRound_ = true;
    ShowStart(false);
    PlaySound(ko::sounds::kTap);
    StartRound();
}

void GuessOrderStageManager::StartRound() {
    EventCenter::Broadcast(eGameEvent_Mode8RoundStart);
    ko::Ref<GuessOrderStageManager> self(this);
    MoveCamera(cameraGameTipPoint, kCameraSeconds, [self] {
        // The match may have been decided while the camera turned, and then no flashes are
        // scheduled.
        if (self && self->isGaming) self->ShowTip();
    });
}

void GuessOrderStageManager::ShowTip() {
    const int* sequence = CurrentSequence();
    const float lit = round == 1 ? kFlashSeconds : kFlashSeconds - kRoundTwoDark;
    const float gap = round == 1 ? kRoundOneGap : kRoundTwoDark;
    // All flashes are scheduled at once from running offsets. Round 1 lights lamps at 0, 1.2 and
    // 2.4 s and hands over at 4.1 s (3 * 1.2 + 0.5). Round 2 lights them at 0, 0.7, 1.4, 2.1 and
    // 2.8 s, each for 0.5 s, and hands over at 4.0 s.
    float t = 0;
    for (int i = 0; i < CurrentLength(); ++i) {
        int k = sequence[i];
        Invoke("LightOn", t, [this, k] { LightOn(k); });
        t += lit;
        Invoke("LightOff", t, [this, k] { LightOff(k); });
        t += gap;
    }
    Invoke("PrepareToControl", t + kAnswerPause, [this] { PrepareToControl(); });
}

void GuessOrderStageManager::LightOn(int index) {
    if (ko::GameObject* light = LightObj(index)) {
        // Switched off first so that the object is activated afresh even if it was still lit,
        // which makes a repeated lamp start its flash again.
        light->SetActive(false);
        light->SetActive(true);
    }
}

void GuessOrderStageManager::LightOff(int index) {
    if (ko::GameObject* light = LightObj(index)) light->SetActive(false);
}

void GuessOrderStageManager::PrepareToControl() {
    ko::Ref<GuessOrderStageManager> self(this);
    MoveCamera(cameraGameStartPoint, kCameraSeconds, [self] {
        if (self) self->RealStartGame();
    });
}

void GuessOrderStageManager::RealStartGame() {
    // Answers open only after the camera is back, and not if the match was decided meanwhile. From
    // here Update also runs the clock.
    if (!isGaming) return;
    isChoosing = true;
}

void GuessOrderStageManager::JudgeResult(int buttonIndex) {
    const int* sequence = CurrentSequence();
    const int length = CurrentLength();
    // Keeps the lookup below inside the sequence, since this method is public and can be called
    // without OnTagTapped's checks.
    if (curCount >= length) return;
    GuessOrderButtonFx* fx =
        buttonIndex >= 0 && buttonIndex < 3 ? buttonFx[size_t(buttonIndex)].get() : nullptr;
    // curCount is both the number of right answers and the index of the next one: for {2, 0, 1}
    // the first tap must be button index 2.
    if (buttonIndex == sequence[curCount]) {
        EventCenter::Broadcast(eGameEvent_Mode8GuessRight, buttonIndex);
        ++curCount;
        if (fx) fx->Right();
        // Round 1 vibrates on each right answer, round 2 only on the fifth. NextRound changes
        // `round`, but the branch is already chosen, so the third tap is not tested against round
        // 2.
        if (round == 1) {
            if (curCount == 3) NextRound();
            SoftImpact();
        } else if (curCount == 5) {
            // Closed before the delay, so that neither another tap nor the clock can turn the
            // finished sequence into a loss while Victory waits.
            isGaming = false;
            isChoosing = false;
            Invoke("Victory", kVictoryDelay, [this] { Victory(); });
            SoftImpact();
        }
        return;
    }
    // One wrong tap ends play at once; the loss itself follows 0.1 s later, with input and clock
    // already stopped.
    isGaming = false;
    isChoosing = false;
    wrongTap_ = true;
    ++curCount;
    if (fx) fx->Wrong();
    EventCenter::Broadcast(eGameEvent_Mode8GuessNotRight);
    Invoke("GameOverDelay", kLossDelay, [this] { GameOverDelay(); });
    if (VibrateController::instance) VibrateController::instance->ContinuousVibrate(0.5f, 3);
}

// Moves on to round 2 but leaves leftTime alone: 12 s left after round 1 is all there is for round
// 2. A match time-out noted during the round is settled here, before the start button can come
// back.
void GuessOrderStageManager::NextRound() {
    isChoosing = false;
    inRound_ = false;
    ++round;
    curCount = 0;
    if (matchTimeOver_) {
        OutOfTime();
        return;
    }
    if (leftTime <= 0) {
        TimeOver();
        return;
    }
    Invoke("EnableStartButton", kStartReturnSeconds, [this] { EnableStartButton(); });
}

void GuessOrderStageManager::EnableStartButton() {
    // The match can be decided during the half second before this runs, and the button must then
    // stay hidden.
    if (isGaming) ShowStart(true);
}

void GuessOrderStageManager::TimeOver() {
    // A sequence already answered in full is not turned into a loss by the clock.
    if (curCount >= CurrentLength()) return;
    isGaming = false;
    isChoosing = false;
    DecideMatch(false, OutcomeCause::TimeUp);
}

void GuessOrderStageManager::Victory() {
    for (auto* door : {doorAnimator1.get(), doorAnimator2.get()})
        if (door) door->Play(kDoorState);
    PlaySound(kDoorSound);
    // The doors open and sound in any case, but the camera goes to them only if DecideMatch
    // returns true.
    if (DecideMatch(true, OutcomeCause::Finished)) MoveCamera(cameraGameVictoryPoint, kCameraSeconds);
}

void GuessOrderStageManager::GameOverDelay() {
    DecideMatch(false, OutcomeCause::WrongOrder);
}

// --- helpers -------------------------------------------------------------------------------------

ko::GameObject* GuessOrderStageManager::LightObj(int index) const {
    switch (index) {
        case 0:
            return lightObj1.get();
        case 1:
            return lightObj2.get();
        case 2:
            return lightObj3.get();
        default:
            return nullptr;
    }
}

ko::Animator* GuessOrderStageManager::ButtonAnimator(int index) const {
    switch (index) {
        case 0:
            return buttonAnimator1.get();
        case 1:
            return buttonAnimator2.get();
        case 2:
            return buttonAnimator3.get();
        default:
            return nullptr;
    }
}

GuessOrderLamp* GuessOrderStageManager::Lamp(int index) const {
    ko::GameObject* light = LightObj(index);
    return light ? light->GetComponent<GuessOrderLamp>() : nullptr;
}

void GuessOrderStageManager::ShowStart(bool shown) {
    for (auto* obj : {startObj1.get(), startObj2.get()})
        if (obj) obj->SetActive(shown);
}

void GuessOrderStageManager::MoveCamera(const ko::Ref<ko::Transform>& point, float seconds,
                                        std::function<void()> then) {
    // Without a camera helper or a viewpoint the follow-up runs at once, so a scene lacking either
    // still gets through its round instead of stopping at the first turn.
    if (cameraMotion && point) {
        cameraMotion->DoMotion(*point, seconds, std::move(then));
    } else if (then) {
        then();
    }
}
