// A clip made from pictures plays back: read with libavformat it has the pictures' size, one
// frame per picture, and the pictures the right way up.
#include <gtest/gtest.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/clip/clip_encoder.h"

namespace fs = std::filesystem;

namespace {

// What Decode found in a clip. The encoder tests write pictures whose colours are known, or have
// the game make a clip, and then read the file back with FFmpeg's own demuxer and decoder, so the
// encoder is not judged by its own word. All zeros means that the file did not open.
struct Decoded {
    int width = 0, height = 0, frames = 0;
    std::string codec;
    std::vector<uint8_t> firstRgba;  // top row first
};

Decoded Decode(const fs::path& path) {
    Decoded d;
    AVFormatContext* format = nullptr;
    // On failure FFmpeg frees the context itself, so there is nothing to close before returning
    // the empty result.
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return d;
    avformat_find_stream_info(format, nullptr);
    int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // The index is negative when the file has no video stream; the size then stays 0, and the
    // input is still closed below.
    if (index >= 0) {
        AVCodecParameters* par = format->streams[index]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(ctx, par);
        avcodec_open2(ctx, codec, nullptr);
        d.width = par->width;
        d.height = par->height;
        d.codec = avcodec_get_name(par->codec_id);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        auto take = [&] {
            // One packet may yield no frame or several, so the decoder is emptied each time until
            // it has nothing ready.
            while (avcodec_receive_frame(ctx, frame) == 0) {
                // Every frame is counted, but only the first is converted to RGBA.
                if (d.frames++ == 0) {
                    // swscale's vector code writes a little past the last row.
                    d.firstRgba.resize(static_cast<size_t>(d.width) * d.height * 4 + 256);
                    SwsContext* sws =
                        sws_getContext(d.width, d.height, static_cast<AVPixelFormat>(frame->format), d.width,
                                       d.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
                    // RGBA is packed in a single plane, so the other three pointers and strides
                    // stay zero.
                    uint8_t* out[4] = {d.firstRgba.data()};
                    int stride[4] = {d.width * 4};
                    sws_scale(sws, frame->data, frame->linesize, 0, d.height, out, stride);
                    sws_freeContext(sws);
                    // Cuts off the spare 256 bytes again, so that the size is exactly width times
                    // height times 4.
                    d.firstRgba.resize(static_cast<size_t>(d.width) * d.height * 4);
                }
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index) avcodec_send_packet(ctx, packet);
            // The packet is reused for every read, so its data must be released each time, also
            // for packets of other streams.
            av_packet_unref(packet);
            take();
        }
        // An empty packet tells the decoder that the stream has ended. It then hands out the
        // frames it was still holding back; without this the count could fall short.
        avcodec_send_packet(ctx, nullptr);
        take();
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&ctx);
    }
    avformat_close_input(&format);
    return d;
}

// Red in the upper half, blue in the lower, given bottom row first as the window reads it.
std::vector<uint8_t> HalfAndHalf(int w, int h, int shade) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Row 0 is the bottom of the picture, so the upper half has the larger y.
            bool upper = y >= h / 2;  // bottom-up rows
            // The shade goes into the weaker channels and differs from frame to frame. Frame 0 is
            // pure 220 red over pure 220 blue, and frame 74 has 74 in the other channels.
            p[0] = upper ? 220 : static_cast<uint8_t>(shade);
            p[1] = static_cast<uint8_t>(shade);
            p[2] = upper ? static_cast<uint8_t>(shade) : 220;
            p[3] = 255;
        }
    return rgba;
}

TEST(ClipEncoderTest, AClipOfAFewSecondsDecodesWithItsSizeFramesAndPictures) {
    // Holds only while nothing earlier in the same process has made a clip.
    EXPECT_FALSE(ko::ClipEncoder::Loaded());  // nothing of FFmpeg until a clip is made
    // The process id keeps runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("ko_clip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "clip.mp4";
    constexpr int kW = 540, kH = 960, kFrames = 75;  // 2.5 s at 30 fps
    {
        // The inner scope destroys the encoder before the file is decoded.
        ko::ClipEncoder clip;
        ASSERT_TRUE(clip.Open(file, kW, kH, 30)) << clip.error();
        EXPECT_TRUE(ko::ClipEncoder::Loaded());
        EXPECT_FALSE(fs::exists(file));  // named only once finished
        // The rows go in bottom first, so the decoded picture has red on top only if they were
        // turned over on the way.
        for (int i = 0; i < kFrames; ++i) ASSERT_TRUE(clip.AddFrame(HalfAndHalf(kW, kH, i).data(), true));
        ASSERT_TRUE(clip.Finish()) << clip.error();
    }
    Decoded d = Decode(file);
    EXPECT_EQ(d.width, kW);
    EXPECT_EQ(d.height, kH);
    EXPECT_EQ(d.frames, kFrames);
    ASSERT_EQ(d.firstRgba.size(), static_cast<size_t>(kW) * kH * 4);
    // Samples the middle column at rows 240 and 720, far from the edge at 480 where lossy
    // compression mixes the two colours. The limits of 180 and 60 leave room for its losses around
    // 220 and 0.
    const uint8_t* top = &d.firstRgba[(static_cast<size_t>(kH / 4) * kW + kW / 2) * 4];
    const uint8_t* bottom = &d.firstRgba[(static_cast<size_t>(kH * 3 / 4) * kW + kW / 2) * 4];
    EXPECT_GT(top[0], 180);
    EXPECT_LT(top[2], 60);
    EXPECT_GT(bottom[2], 180);
    EXPECT_LT(bottom[0], 60);
    fs::remove_all(dir);
}

TEST(ClipEncoderTest, AClipThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    // The folder in this path is never created, so the clip has nowhere to go. Open must report
    // that and must not create the folder.
    fs::path file =
        fs::temp_directory_path() / ("ko_clip_missing_" + std::to_string(::getpid())) / "clip.mp4";
    ko::ClipEncoder clip;
    EXPECT_FALSE(clip.Open(file, 540, 960, 30));
    EXPECT_NE(clip.error().find("cannot write"), std::string::npos) << clip.error();
    EXPECT_FALSE(fs::exists(file.parent_path()));
}

std::string ReadText(const fs::path& p) {
    // A file that cannot be opened reads as an empty text.
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The whole path a player takes: a match recorded headless, then its clip made in a window
// that nobody sees; the window's replay says what the headless match said, and the clip holds
// the asked-for seconds of real pictures.
TEST(ReplayClipWindowTest, AClipOfAMatchHasItsSecondsAndTheReplaySaysWhatTheMatchSaid) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("ko_clip_window_" + std::to_string(::getpid()));
    // A process id can come round again, so leftovers of an earlier run are cleared first; an old
    // replay would otherwise be mixed with the new one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string exe = KNOCKOUT_EXE;
    std::string match = exe + " --headless --mode 8 --seed 3 --autoplay --data-dir " +
                        (dir / "data").string() + " > " + (dir / "match.txt").string();
    ASSERT_EQ(std::system(match.c_str()), 0);
    fs::path replay;
    // The folder is fresh and one match was played, so whichever entry the loop ends on is that
    // match's replay.
    for (const auto& e : fs::directory_iterator(dir / "data" / "replays")) replay = e.path();
    ASSERT_FALSE(replay.empty());
    fs::path clip = dir / "clip.mp4";
    std::string make = "xvfb-run -a -s '-screen 0 1280x1024x24' " + exe + " --replay " + replay.string() +
                       " --video " + clip.string() + " --from 2 --to 4 > " + (dir / "replay.txt").string() +
                       " 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << ReadText(dir / "replay.txt");

    std::string original = ReadText(dir / "match.txt");
    std::string replayed = ReadText(dir / "replay.txt");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // replay's output begins with the whole output of the match.
    ASSERT_EQ(replayed.rfind(original, 0), 0u) << replayed;  // the feed, then the clip's line
    // From second 2 to second 4 at 30 frames per second makes 60 frames.
    EXPECT_NE(replayed.find("clip: " + clip.string() + ", 60 frames (2.0 s"), std::string::npos) << replayed;

    Decoded d = Decode(clip);
    EXPECT_EQ(d.width, 540);
    EXPECT_EQ(d.height, 960);
    EXPECT_EQ(d.frames, 60);
    std::set<int> colours;  // a picture of the game, not a blank one
    // Looks at every 97th pixel. A row of 540 is no multiple of 97, so the samples shift sideways
    // from row to row instead of staying in a few columns. Only the top four bits of each channel
    // count, so slight compression noise rarely passes for a new colour: 220, 0, 0 becomes 13
    // shifted left by 8, or 3328.
    for (size_t i = 0; i + 4 <= d.firstRgba.size(); i += 4 * 97)
        colours.insert((d.firstRgba[i] >> 4) << 8 | (d.firstRgba[i + 1] >> 4) << 4 |
                       (d.firstRgba[i + 2] >> 4));
    EXPECT_GT(colours.size(), 20u);
    // A failed ASSERT returns before this, which leaves the clip and both texts in place to look
    // at.
    fs::remove_all(dir);
}

}  // namespace
