/*
 * Mirrors the stage's answering time into a text on screen without counting anything itself. The
 * start and completion events switch the display on and off, and in between each Update reads
 * leftTime, isChoosing and isGaming from the stage instance to set the digits, colour, pause badge
 * and beat.
 */
#include "modes/guess_order/guess_order_time_update.h"

#include <cmath>
#include <cstdio>

#include "core/event_center.h"
#include "modes/guess_order/guess_order_stage_manager.h"
#include "platform/engine/format.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// Pads to at least two digits: 5 gives "05", while 100 stays "100".
std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

const ko::Color kCalm = ko::Color::white();
// While the lamps show or the camera turns the clock stands still, and looks it.
const ko::Color kPaused = ko::Color::Hex(0x9A94B8);
const ko::Color kWarn = ko::Color::Hex(0xFF5A5A);

}  // namespace

std::string GuessOrderTimeUpdate::TimeText(float leftTime) {
    // Negative time counts as zero. Because of the truncation the last 0.9 s already read "00:00"
    // while answers still count.
    int seconds = leftTime > 0 ? static_cast<int>(leftTime) : 0;
    return ko::Format("{0}:{1}", TwoDigits(seconds / 60), TwoDigits(seconds % 60));
}

void GuessOrderTimeUpdate::Awake() {
    if (timeText) timeText->text.clear();
    if (timeNode) timeNode->SetActive(false);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &GuessOrderTimeUpdate::StartGame);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &GuessOrderTimeUpdate::StageComplete);
}

void GuessOrderTimeUpdate::OnDestroy() {
    // Each removal repeats the arguments of its registration in Awake; a listener added there
    // needs its counterpart here.
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &GuessOrderTimeUpdate::StartGame);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &GuessOrderTimeUpdate::StageComplete);
}

void GuessOrderTimeUpdate::StartGame() {
    showing_ = true;
    if (timeNode) timeNode->SetActive(true);
}

void GuessOrderTimeUpdate::StageComplete(bool /*isWin*/) {
    // Stops the updates but leaves the pill up, so the last digits stay on screen.
    showing_ = false;
    if (pauseMark) pauseMark->SetActive(false);
}

void GuessOrderTimeUpdate::Update() {
    GuessOrderStageManager* stage = GuessOrderStageManager::instance;
    if (!showing_ || !stage || !timeText) return;
    timeText->text = TimeText(stage->leftTime);
    // Red in the last seconds, and a beat each second while the clock runs there.
    bool warn = stage->leftTime < warnBelow;
    // isGaming is false after the deciding tap, so the stopped clock is not shown as paused then.
    bool paused = !stage->isChoosing && stage->isGaming;
    timeText->color = paused ? kPaused : warn ? kWarn : kCalm;
    if (pauseMark && pauseMark->activeSelf() != paused) pauseMark->SetActive(paused);
    if (warn && stage->isChoosing) {
        // The fraction jumps up at each whole second and then falls: 7.9 s gives a scale of about
        // 1.10, 7.1 s about 1.00.
        float beat = stage->leftTime - std::floor(stage->leftTime);
        float s = 1.0f + 0.12f * beat * beat;
        timeText->transform().SetLocalScale({s, s, 1});
    } else {
        timeText->transform().SetLocalScale(ko::Vector3::one());
    }
}
