/*
 * Runs copies of this program as child processes for the result screen and follows them by pid
 * without ever waiting on one. Connect hands the screen callbacks into this object; a request
 * first reaps ended children, then takes the match's file from the recorder and spawns a child on
 * it. A pid of -1 means no child, and a clip's outcome becomes known only when a later call polls
 * for it.
 */
#include "app/replay_share.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/replay_clip.h"
#include "platform/engine/log.h"
#include "platform/engine/private_files.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Starts `args` (no shell: a path is only ever an argument); its output goes nowhere, its
// errors to ours. -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& args) {
    // The pointers borrow the strings of `args`, which outlive the spawn call; the array must end
    // in a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int r = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so `pid` means nothing unless this is 0.
    if (r != 0) {
        ko::Debug::LogWarning("replays: cannot start " + args[0]);
        return -1;
    }
    return pid;
}

// Whether `pid` has ended (and how); a pid of -1 has.
bool Ended(pid_t& pid, int* status = nullptr) {
    if (pid < 0) return true;
    int s = 0;
    pid_t r = waitpid(pid, &s, WNOHANG);
    // WNOHANG makes waitpid return 0 while the child still runs.
    if (r == 0) return false;
    // When waitpid fails, the status becomes -1, which WIFEXITED does not take for a normal exit,
    // so a clip counts as failed.
    if (status) *status = r == pid ? s : -1;
    // Once reaped, the number may go to another process, so it is forgotten here.
    pid = -1;
    return true;
}

}  // namespace

ReplayShare::ReplayShare(ReplayRecorder& recorder, fs::path executable, fs::path assets, fs::path clipsDir)
    : recorder_(recorder),
      executable_(std::move(executable)),
      assets_(std::move(assets)),
      clipsDir_(std::move(clipsDir)) {}

ReplayShare::~ReplayShare() {
    // A clip still being made is left to finish; only the finished children are reaped.
    Reap();
    if (service_) *service_ = ResultReplay();  // the buttons hide rather than call a share gone
}

// The callbacks hold `this`, and the destructor writes to `service`, so the service must outlive
// this object.
void ReplayShare::Connect(ResultReplay& service) {
    service_ = &service;
    service.watchAgain = [this] { return WatchAgain(); };
    service.saveClip = [this] { return SaveClip(); };
    service.clipState = [this] { return clipState(); };
    service.clipName = [this] { return clipName(); };
}

void ReplayShare::Reap() {
    Ended(watchPid_);
    int status = 0;
    // Making is set only with a live clipPid_, so `status` is always filled here; once Saved or
    // Failed, the state stays until the next clip starts.
    if (clip_ == ResultReplay::Clip::Making && Ended(clipPid_, &status))
        clip_ = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ResultReplay::Clip::Saved
                                                              : ResultReplay::Clip::Failed;
}

fs::path ReplayShare::MatchFile() {
    // Finishing gives the journal its final name, so lastFile() is this match; a second call skips
    // this and returns the same path.
    if (recorder_.recording()) recorder_.Finish();
    return recorder_.lastFile();
}

bool ReplayShare::WatchAgain() {
    Reap();
    if (watchPid_ >= 0) return true;  // already on screen
    fs::path file = MatchFile();
    if (file.empty()) return false;
    watchPid_ = Spawn({executable_.string(), "--replay", file.string(), "--assets", assets_.string()});
    return watchPid_ >= 0;
}

bool ReplayShare::SaveClip() {
    Reap();
    if (clip_ == ResultReplay::Clip::Making) return true;
    fs::path file = MatchFile();
    if (file.empty()) return false;
    double from = 0;
    try {
        // The match's last seconds: up to the moment after its result, where its replay ends.
        ReplayFile replay = ReadReplayFile(file.string());
        double end = replay.resultFrame > 0 ? ReplaySecondsAt(replay, replay.resultFrame) + kAfterTheResult
                                            : ReplayDuration(replay);
        // With the result at 95 s in a 120 s replay, end is 96 and the clip starts at 86; a 6 s
        // replay would give -4, so it starts at 0.
        from = std::max(0.0, std::min(end, ReplayDuration(replay)) - kSavedClipSeconds);
    } catch (const ReplayError& e) {
        ko::Debug::LogWarning(std::string("replays: ") + e.what());
        return false;
    }
    std::error_code ec;
    if (!ko::CreatePrivateDirectories(clipsDir_, ec)) return false;
    // The clip takes the replay's name, so saving the same match again targets the same file.
    fs::path clip = clipsDir_ / (file.stem().string() + ".mp4");
    char fromText[32];
    std::snprintf(fromText, sizeof fromText, "%.3f", from);
    clipPid_ = Spawn({executable_.string(), "--replay", file.string(), "--video", clip.string(), "--from",
                      fromText, "--assets", assets_.string()});
    // A failed start leaves clip_ and clipName_ as they were.
    if (clipPid_ < 0) return false;
    clip_ = ResultReplay::Clip::Making;
    clipName_ = clip.filename().string();
    return true;
}

ResultReplay::Clip ReplayShare::clipState() {
    Reap();
    return clip_;
}
