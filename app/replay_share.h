#pragma once
// The result screen's "Watch again" and "Save clip", for a window run that records its
// matches. Both take the match just played (its recording is finished on the spot: the
// result is in) and run a copy of this program on it, so the game's own window, saved data and
// season stay as they are: one that plays it in a window of its own (a tap or Escape skips
// it), or one that renders its last 10 s offscreen into the data folder's clips/.
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "app/replay_recorder.h"
#include "ui/result_replay.h"

inline constexpr double kSavedClipSeconds = 10.0;
inline constexpr double kAfterTheResult = 1.0;  // a replay ends this long after the result

class ReplayShare {
public:
    ReplayShare(ReplayRecorder& recorder, std::filesystem::path executable, std::filesystem::path assets,
                std::filesystem::path clipsDir);
    ~ReplayShare();
    ReplayShare(const ReplayShare&) = delete;
    ReplayShare& operator=(const ReplayShare&) = delete;

    void Connect(ResultReplay& service);

    bool WatchAgain();
    bool SaveClip();
    ResultReplay::Clip clipState();
    const std::string& clipName() const { return clipName_; }

    // The file of the match just played; empty when it was not recorded.
    std::filesystem::path MatchFile();

private:
    void Reap();

    ReplayRecorder& recorder_;
    ResultReplay* service_ = nullptr;
    std::filesystem::path executable_, assets_, clipsDir_;
    pid_t watchPid_ = -1;
    pid_t clipPid_ = -1;
    ResultReplay::Clip clip_ = ResultReplay::Clip::None;
    std::string clipName_;
};
