#pragma once
// A clip of a replay: pictures of the window taken at 30 a second of match time between two
// moments, encoded as they come, with a progress bar when stderr is a terminal.
#include <filesystem>
#include <ostream>

#include "app/replay_file.h"
#include "platform/clip/clip_encoder.h"
#include "platform/render/render_system.h"

inline constexpr int kClipWidth = 540;
inline constexpr int kClipHeight = 960;
inline constexpr int kClipFps = 30;

// The match time a replay covers up to the end of `frame`: its recorded frame times summed.
double ReplaySecondsAt(const ReplayFile& file, uint32_t frame);
// ... up to its last frame.
double ReplayDuration(const ReplayFile& file);

class ReplayClip {
public:
    // Says on `err` why when the encoder cannot start (ok() is then false).
    ReplayClip(const std::filesystem::path& out, double from, double to, ko::RenderSystem& render,
               std::ostream& err);
    bool ok() const { return ok_; }
    // After a frame that ends `seconds` into the match.
    void Frame(double seconds);
    // Ends the clip; a line with its name, length and size on `out`.
    bool Finish(std::ostream& out);

private:
    void Progress(bool last);

    std::filesystem::path out_;
    double from_, to_;
    ko::RenderSystem& render_;
    std::ostream& err_;
    ko::ClipEncoder encoder_;
    bool ok_ = false;
    bool bar_ = false;
    long long pictures_ = 0;
    int shownPercent_ = -1;
};
