/*
 * Works out match time from a recording's frame steps and writes a stretch of the match as a
 * video. The constructor opens the encoder, Frame adds the pictures due by a given match time, and
 * Finish closes the file and prints a summary. They share `ok_`: a failure in opening or in Frame
 * is reported once, and later calls then do nothing.
 */
#include "app/replay_clip.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

double ReplayDuration(const ReplayFile& file) {
    return ReplaySecondsAt(file, file.frameCount);
}

// Adds up the steps of frames 1 to `last`. A step holds until an entry changes it: with a first
// step of 0.02 and an entry of 0.04 at frame 3, four frames give 0.12. Entries must be in rising
// frame order, because `next` moves on only when its frame is reached.
double ReplaySecondsAt(const ReplayFile& file, uint32_t last) {
    double seconds = 0;
    float dt = file.start.firstDelta;
    size_t next = 0;
    for (uint32_t frame = 1; frame <= std::min(last, file.frameCount); ++frame) {
        if (next < file.frames.size() && file.frames[next].frame == frame) {
            if (file.frames[next].delta) dt = *file.frames[next].delta;
            ++next;
        }
        seconds += dt;
    }
    return seconds;
}

// The progress bar is drawn only when the error stream is a terminal, which keeps it out of
// redirected logs.
ReplayClip::ReplayClip(const std::filesystem::path& out, double from, double to, ko::RenderSystem& render,
                       std::ostream& err)
    : out_(out), from_(from), to_(to), render_(render), err_(err), bar_(isatty(STDERR_FILENO) == 1) {
    if (!encoder_.Open(out, kClipWidth, kClipHeight, kClipFps)) {
        err_ << "knockout: cannot make the clip " << out.string() << ": " << encoder_.error() << "\n";
        return;
    }
    ok_ = true;
}

// Picture n is due at `from_` + n / 30. A call at 10.1 with a start of 10 adds four, at 10,
// 10.033, 10.067 and 10.1; the small tolerance absorbs rounding in summed times. The end is
// exclusive, so 10 to 12 gives 60 pictures.
void ReplayClip::Frame(double seconds) {
    if (!ok_) return;
    // One picture per 1/30 s of match time; a slower recording repeats its pictures.
    while (from_ + static_cast<double>(pictures_) / kClipFps <= seconds + 1e-9 &&
           from_ + static_cast<double>(pictures_) / kClipFps < to_ - 1e-9) {
        ko::TexturePtr picture = render_.CaptureFrame();
        if (!picture || picture->width != kClipWidth || picture->height != kClipHeight) {
            err_ << "knockout: cannot make the clip " << out_.string() << ": the window gave no "
                 << kClipWidth << "x" << kClipHeight << " picture\n";
            ok_ = false;
            return;
        }
        if (!encoder_.AddFrame(picture->rgba.data(), true)) {
            err_ << "knockout: cannot make the clip " << out_.string() << ": " << encoder_.error() << "\n";
            ok_ = false;
            return;
        }
        ++pictures_;
        Progress(false);
    }
}

void ReplayClip::Progress(bool last) {
    if (!bar_) return;
    // At least 1, so a very short clip does not divide by zero.
    double total = std::max(1.0, (to_ - from_) * kClipFps);
    int percent = last ? 100 : std::min(100, static_cast<int>(pictures_ * 100 / total));
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    constexpr int kWidth = 30;
    // At 50 percent this is 15 marks, then padded with dashes to 30.
    std::string bar(static_cast<size_t>(percent * kWidth / 100), '#');
    bar.resize(kWidth, '-');
    std::fprintf(stderr, "\rclip [%s] %3d%%%s", bar.c_str(), percent, last ? "\n" : "");
    std::fflush(stderr);
}

// The encoder must finish before the file size is read, or the size printed could fall short.
bool ReplayClip::Finish(std::ostream& out) {
    if (!ok_) return false;
    Progress(true);
    if (pictures_ == 0) {
        err_ << "knockout: cannot make the clip " << out_.string() << ": the match ends before --from\n";
        return false;
    }
    if (!encoder_.Finish()) {
        err_ << "knockout: cannot make the clip " << out_.string() << ": " << encoder_.error() << "\n";
        return false;
    }
    std::error_code ec;
    auto bytes = std::filesystem::file_size(out_, ec);
    char line[256];
    std::snprintf(line, sizeof line, "clip: %s, %lld frames (%.1f s, %s, %dx%d), %.1f MiB\n", out_.c_str(),
                  pictures_, static_cast<double>(pictures_) / kClipFps, encoder_.codec().c_str(), kClipWidth,
                  kClipHeight, static_cast<double>(bytes) / (1024.0 * 1024.0));
    out << line;
    return true;
}
