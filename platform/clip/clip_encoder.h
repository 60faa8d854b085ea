#pragma once
// Writes a silent video clip from RGBA pictures (H.264 in MP4 where the system's FFmpeg has
// it). The encoder module is opened with the first clip; until then nothing of FFmpeg is
// loaded.
#include <cstdint>
#include <filesystem>
#include <string>

namespace ko {

class ClipEncoder {
public:
    ClipEncoder() = default;
    ~ClipEncoder();
    ClipEncoder(const ClipEncoder&) = delete;
    ClipEncoder& operator=(const ClipEncoder&) = delete;

    // Starts a clip of `width` x `height` (even numbers) at `fps`. It is written beside `path`
    // and takes that name at Finish, so a clip that fails leaves no half file. False, with
    // error() set, when the encoder cannot be loaded or started.
    bool Open(const std::filesystem::path& path, int width, int height, int fps);
    // One picture of width * height * 4 bytes; `bottomUp`: rows from the bottom (GL's order).
    bool AddFrame(const uint8_t* rgba, bool bottomUp);
    // Ends the clip and gives it its name.
    bool Finish();
    const std::string& error() const { return error_; }
    // The codec in use, such as "h264"; empty before Open.
    const std::string& codec() const { return codec_; }
    // Whether this process has loaded the encoder module (it has not, until a clip is made).
    static bool Loaded();

private:
    void* clip_ = nullptr;
    std::filesystem::path path_, partial_;
    std::string error_, codec_;
};

}  // namespace ko
