/*
 * Drives the encoder module through four C functions found at run time. The order is Open,
 * AddFrame for each picture, then Finish; clip_ holds the module's handle during that span and is
 * null otherwise, which is how AddFrame and Finish refuse a call out of turn. The pictures go to a
 * ".part" file that only a successful Finish renames.
 */
#include "platform/clip/clip_encoder.h"

#include <unistd.h>

#include <memory>
#include <system_error>

#include "platform/engine/shared_library.h"

namespace ko {

namespace {

// The module's entry points (platform/clip/ffmpeg/clip_writer.cpp).
struct EncoderModule {
    void* (*open)(const char* path, const char* formatOf, int w, int h, int fps, char* err,
                  int errSize) = nullptr;
    int (*frame)(void* clip, const uint8_t* rgba, int bottomUp, char* err, int errSize) = nullptr;
    int (*finish)(void* clip, char* err, int errSize) = nullptr;
    const char* (*codec)(void* clip) = nullptr;
    std::string error;
};

// Kept outside Module() so that Loaded() can answer without loading the module by asking.
bool loaded = false;

// Beside the executable first (an installed game), then where the build made it.
EncoderModule& Module() {
    static EncoderModule module = [] {
        EncoderModule m;
        std::error_code ec;
        std::string beside =
            (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "libko_clip_encoder.so")
                .string();
#ifdef KO_CLIP_ENCODER_FILE
        const char* built = KO_CLIP_ENCODER_FILE;
#else
        const char* built = "libko_clip_encoder.so";
#endif
        // Static, because the function pointers in m are good only while the library stays open.
        static SharedLibrary library{beside.c_str(), built};
        loaded = library.error().empty();
        if (!library.Get(m.open, "ko_clip_open") || !library.Get(m.frame, "ko_clip_frame") ||
            !library.Get(m.finish, "ko_clip_finish") || !library.Get(m.codec, "ko_clip_codec"))
            m.error = "the clip encoder is not available (" + library.error() +
                      "); it needs FFmpeg's libraries (libavcodec, libavformat, libswscale)";
        return m;
    }();
    return module;
}

}  // namespace

bool ClipEncoder::Loaded() {
    return loaded;
}

ClipEncoder::~ClipEncoder() {
    if (!clip_) return;
    char err[256] = {};
    // finish is also what frees the module's clip, so it is called even though the file is thrown
    // away.
    Module().finish(clip_, err, sizeof err);
    std::error_code ec;
    std::filesystem::remove(partial_, ec);  // a clip never finished is not kept
}

bool ClipEncoder::Open(const std::filesystem::path& path, int width, int height, int fps) {
    EncoderModule& m = Module();
    if (!m.error.empty()) {
        error_ = m.error;
        return false;
    }
    path_ = path;
    partial_ = path;
    partial_ += ".part";
    char err[256] = {};
    // Two names: "a.mp4.part" is the file written, while "a.mp4" tells the module which container
    // to use.
    clip_ = m.open(partial_.c_str(), path.c_str(), width, height, fps, err, sizeof err);
    if (!clip_) {
        error_ = err;
        std::error_code ec;
        // The module may have created the file before it failed.
        std::filesystem::remove(partial_, ec);
        return false;
    }
    codec_ = m.codec(clip_);
    return true;
}

bool ClipEncoder::AddFrame(const uint8_t* rgba, bool bottomUp) {
    if (!clip_) return false;
    char err[256] = {};
    if (Module().frame(clip_, rgba, bottomUp ? 1 : 0, err, sizeof err) != 0) {
        error_ = err;
        return false;
    }
    return true;
}

bool ClipEncoder::Finish() {
    if (!clip_) return false;
    char err[256] = {};
    bool ok = Module().finish(clip_, err, sizeof err) == 0;
    // The module has freed the clip whether or not it succeeded, so the destructor must not hand
    // it in again.
    clip_ = nullptr;
    std::error_code ec;
    if (ok) std::filesystem::rename(partial_, path_, ec);
    if (!ok || ec) {
        // The message is built before the removal, which overwrites ec.
        error_ = ok ? "cannot name the clip " + path_.string() + ": " + ec.message() : std::string(err);
        std::filesystem::remove(partial_, ec);
        return false;
    }
    return true;
}

}  // namespace ko
