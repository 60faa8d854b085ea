/*
 * Sets the engine back to a recorded start and then feeds it the recorded input in place of the
 * live one. Play arms it, OnSceneLoading restores the state once when the recorded scene comes up,
 * and after that each frame needs NextFrame first and OnFrameInput second: the one looks ahead to
 * `frame_ + 1`, the other counts the frame and moves `cursor_` on.
 */
#include "app/replay_player.h"

#include "app/replay_badge.h"

#include "core/game_util.h"
#include "platform/engine/random.h"
#include "platform/input/input_system.h"

ReplayPlayer::~ReplayPlayer() {
    Stop();
}

void ReplayPlayer::Play(ReplayFile file) {
    file_ = std::move(file);
    armed_ = true;
    begun_ = skip_ = badgeShown_ = false;
    frame_ = 0;
    cursor_ = 0;
    delta_ = ko::Engine::Current().fixedFrameTime;
    ko::Engine::Current().GetSystem<ko::InputSystem>().SetTap(this);
}

void ReplayPlayer::Stop() {
    // Unarmed, it leaves the tap alone, which may by then belong to another object.
    if (!armed_) return;
    armed_ = false;
    if (ko::Engine::Exists()) ko::Engine::Current().GetSystem<ko::InputSystem>().SetTap(nullptr);
}

float ReplayPlayer::NextFrame() {
    if (!begun_) return ko::Engine::Current().fixedFrameTime;
    // A frame without an entry keeps the last `delta_`: with new frame times on 1 and 4, frames 2
    // and 3 run at the time of frame 1.
    if (cursor_ < file_.frames.size() && file_.frames[cursor_].frame == frame_ + 1) {
        const ReplayFrame& next = file_.frames[cursor_];
        if (next.delta) delta_ = *next.delta;
        // The original's time scale changed before this frame's step was made (a full-screen
        // ad held time at 0 and let it go); nothing in the replay holds it, so the file does.
        if (next.timeScale) ko::Time::SetTimeScale(*next.timeScale);
    }
    return delta_;
}

void ReplayPlayer::OnSceneLoading(const std::string& name) {
    // `begun_` keeps a second load of the same scene from turning the clock back.
    if (!armed_ || begun_ || name != file_.start.sceneName) return;
    const ReplayStart& s = file_.start;
    ko::Random::RestoreState({s.randomState, s.objectSeedState, s.randomSeeded});
    GameUtil::random.RestoreState(s.gameRandomState);
    ko::Engine& engine = ko::Engine::Current();
    engine.time.time = s.time;
    engine.time.unscaledTime = s.unscaledTime;
    engine.time.frameCount = s.frameCount;
    engine.time.timeScale = s.timeScale;
    engine.time.unscaledDeltaTime = s.firstDelta;
    engine.time.deltaTime = s.firstDelta * s.timeScale;
    engine.SetFixedAccumulator(s.fixedAccumulator);
    delta_ = s.firstDelta;
    begun_ = true;
}

void ReplayPlayer::OnSceneLoaded(const std::string& name) {
    if (!armed_ || !begun_ || badgeShown_ || name != file_.start.sceneName) return;
    badgeShown_ = true;
    if (showBadge) ShowReplayBadge();
}

void ReplayPlayer::OnFrameInput(std::vector<ko::InputEvent>& events) {
    if (!armed_) return;
    // Runs before the clear below, or a request to skip would be lost.
    for (const ko::InputEvent& e : events)
        if (e.fromWindow && !(viewerControls && viewerControls(e)) &&
            ((e.kind == ko::InputEvent::Kind::Down && e.finger != ko::kKeyboardFinger) ||
             (e.kind == ko::InputEvent::Kind::KeyChange && e.down && e.key == ko::Key::Escape)))
            skip_ = true;
    events.clear();  // the bot's and the player's live input have no say in a replay
    if (!begun_) return;
    // Counted first, so the first frame is 1 as in the file.
    ++frame_;
    if (cursor_ < file_.frames.size() && file_.frames[cursor_].frame == frame_) {
        events = file_.frames[cursor_].events;
        ++cursor_;
    }
}
