#pragma once
// Plays a recorded match back: when the recorded scene begins to build it puts the random
// sources, the clock and the fixed-step remainder back where the recording found them, and
// from then on feeds the recorded input on the recorded frames, at the recorded frame times.
// Live input is dropped; a tap or Escape on the player's own device asks to skip.
#include <cstddef>
#include <functional>
#include <vector>

#include "app/replay_file.h"
#include "platform/engine/engine.h"
#include "platform/input/input_tap.h"

class ReplayPlayer : public ko::EngineSystem, public ko::InputTap {
public:
    ReplayPlayer() = default;
    ~ReplayPlayer() override;

    // Arms the player with `file`; the saved values and the language are the caller's part.
    void Play(ReplayFile file);
    void Stop();

    bool armed() const { return armed_; }
    // The recorded scene has begun.
    bool begun() const { return begun_; }
    // Frames played since the scene was built.
    uint32_t frame() const { return frame_; }
    bool skipRequested() const { return skip_; }
    const ReplayFile& file() const { return file_; }
    // Readies the next frame: puts the recorded time scale back when it changed, and returns
    // the frame time, the recorded one or the fixed headless step before the scene begins.
    float NextFrame();

    // A window replay that a player watches shows that it is one and how to skip it.
    bool showBadge = false;
    // Live input the replay's own controls take (the camera's switch); it is then no skip.
    std::function<bool(const ko::InputEvent&)> viewerControls;

    void OnSceneLoading(const std::string& name) override;
    void OnSceneLoaded(const std::string& name) override;
    void OnFrameInput(std::vector<ko::InputEvent>& events) override;

private:
    ReplayFile file_;
    bool armed_ = false;
    bool begun_ = false;
    bool badgeShown_ = false;
    bool skip_ = false;
    uint32_t frame_ = 0;
    size_t cursor_ = 0;  // the first recorded frame not yet played
    float delta_ = 1.0f / 60.0f;
};
