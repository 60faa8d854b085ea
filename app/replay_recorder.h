#pragma once
// Records every match the app plays into the data folder's replays/: one file per match, the
// last 20 kept. A match's file grows as an append-only journal (written about once a second,
// so a killed app keeps all but the last second) and takes its final name, by a rename, when
// the match is over. Journals a killed app left behind are finished on the next start.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/match_feed.h"
#include "app/replay_file.h"
#include "platform/engine/engine.h"
#include "platform/input/input_tap.h"

inline constexpr const char* kReplayExtension = ".knr";
inline constexpr int kReplaysKept = 20;

// What the run's command line says that changes play.
struct ReplaySettings {
    std::optional<uint32_t> seed;
    bool autoplay = false;
    bool adsOn = true;
};

class ReplayRecorder : public ko::EngineSystem, public ko::InputTap {
public:
    ReplayRecorder();
    ~ReplayRecorder() override;

    // Records from now on into `dir` (made 0700 when missing); recovers killed journals there.
    void Start(const std::filesystem::path& dir, const ReplaySettings& settings);
    // Ends the match being recorded (the app quits); its file takes its final name.
    void Finish();
    // The last match's finished file; empty before one.
    const std::filesystem::path& lastFile() const { return lastFile_; }
    bool recording() const { return static_cast<bool>(journal_); }
    // The run begins to show the match as text now (a replay's feed begins on the same frame).
    void MarkFeedStart();

    void OnSceneLoading(const std::string& name) override;
    void OnRender() override;
    void OnFrameInput(std::vector<ko::InputEvent>& events) override;

    // Finishes the journals a killed app left in `dir` (those untouched for half a minute: a
    // fresher one may be another running game's); returns how many became replays.
    static int RecoverJournals(const std::filesystem::path& dir);
    // Deletes the oldest replays in `dir` beyond `keep`.
    static void Prune(const std::filesystem::path& dir, int keep);

private:
    struct Journal;
    void Begin(const std::string& scene);
    void Flush();

    std::filesystem::path dir_;
    ReplaySettings settings_;
    bool on_ = false;
    std::unique_ptr<Journal> journal_;
    std::filesystem::path lastFile_;
};
