// The clip encoder module: RGBA pictures in, a video file out, through Debian's FFmpeg
// libraries. Loaded by ko::ClipEncoder when the first clip is made; a C interface, so the
// loader needs no FFmpeg header.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Owns everything one video needs. Members start null and are filled step by step by ko_clip_open,
// and the destructor copes with any that are still null, so deleting a half-built Clip is the
// single way out of every failure.
struct Clip {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    int width = 0, height = 0;
    // Number of the next picture, which is also its time in units of 1/fps: picture 60 at 30 fps
    // is shown at 2 seconds.
    int64_t next = 0;
    bool headerWritten = false;
    std::string codecName;
    std::vector<uint8_t> rows;

    ~Clip() {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            // The file handle hangs off the format context, so it is closed before the context is
            // freed.
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

// A negative code adds FFmpeg's own explanation after the text; the default 0 leaves the text
// alone. Messages too long for the caller's buffer are cut and still end in a zero byte.
void Say(char* err, int size, const std::string& what, int code = 0) {
    std::string text = what;
    if (code < 0) {
        char why[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, why, sizeof why);
        text += std::string(": ") + why;
    }
    if (err && size > 0) std::snprintf(err, static_cast<size_t>(size), "%s", text.c_str());
}

// Sends `f` (nullptr: the end) and writes out every packet the encoder has ready.
int Drain(Clip& c, AVFrame* f) {
    int r = avcodec_send_frame(c.codec, f);
    if (r < 0) return r;
    for (;;) {
        r = avcodec_receive_packet(c.codec, c.packet);
        // Neither is an error: EAGAIN means the encoder wants another picture first, EOF that it
        // has been flushed to the end.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 0;
        if (r < 0) return r;
        // Packets carry the encoder's time unit, but the muxer may choose its own when the header
        // is written. If a 30 fps stream gets 1/15360, time 1 becomes 512.
        av_packet_rescale_ts(c.packet, c.codec->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        // The muxer takes over the packet's data and leaves the packet blank, so it can be filled
        // again without an unref.
        r = av_interleaved_write_frame(c.format, c.packet);
        if (r < 0) return r;
    }
}

// H.264 where the build has an encoder for it, else VP9, else MPEG-4 part 2.
const AVCodec* PickCodec(const AVOutputFormat* container) {
    for (AVCodecID id : {AV_CODEC_ID_H264, AV_CODEC_ID_VP9, AV_CODEC_ID_MPEG4}) {
        const AVCodec* codec = avcodec_find_encoder(id);
        // Only a clear yes (1) counts; the query can also answer no, or a negative value when it
        // does not know.
        if (codec && avformat_query_codec(container, id, FF_COMPLIANCE_NORMAL) == 1) return codec;
    }
    return nullptr;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* ko_clip_open(const char* path, const char* formatOf, int w,
                                                          int h, int fps, char* err, int errSize) {
    av_log_set_level(AV_LOG_ERROR);  // the encoder's statistics are not the player's business
    auto c = new Clip;
    c->width = w;
    c->height = h;
    // Writes the message, then frees whatever has been built so far; the null it returns tells the
    // caller there is no clip.
    auto fail = [&](const std::string& what, int code = 0) -> void* {
        Say(err, errSize, what, code);
        delete c;
        return nullptr;
    };
    // The type is guessed from formatOf because path may end in something that names no container,
    // such as ".part". An unknown ending falls back to MP4.
    const AVOutputFormat* container = av_guess_format(nullptr, formatOf, nullptr);
    if (!container) container = av_guess_format("mp4", nullptr, nullptr);
    int r = avformat_alloc_output_context2(&c->format, container, nullptr, path);
    if (r < 0 || !c->format) return fail("cannot make a video file", r);
    const AVCodec* codec = PickCodec(c->format->oformat);
    if (!codec) return fail("this FFmpeg has no H.264, VP9 or MPEG-4 encoder for that file type");
    c->codecName = codec->name;
    c->stream = avformat_new_stream(c->format, nullptr);
    c->codec = avcodec_alloc_context3(codec);
    c->frame = av_frame_alloc();
    c->packet = av_packet_alloc();
    if (!c->stream || !c->codec || !c->frame || !c->packet) return fail("out of memory");
    c->codec->width = w;
    c->codec->height = h;
    c->codec->time_base = AVRational{1, fps};
    c->codec->framerate = AVRational{fps, 1};
    // Colour is stored at half the width and height here, hence the even picture sizes.
    c->codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame at least every two seconds, so 60 pictures apart at 30 fps.
    c->codec->gop_size = fps * 2;
    c->codec->thread_count = 0;  // as many as the machine has
    if (codec->id == AV_CODEC_ID_H264) {
        av_opt_set(c->codec->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->codec->priv_data, "crf", "23", 0);
    } else if (codec->id == AV_CODEC_ID_VP9) {
        av_opt_set(c->codec->priv_data, "deadline", "realtime", 0);
        av_opt_set_int(c->codec->priv_data, "cpu-used", 8, 0);
        c->codec->bit_rate = 2'000'000;
    } else {
        c->codec->bit_rate = 3'000'000;
    }
    // Such containers keep the codec's setup data in the file header instead of the stream. The
    // flag has to be set before avcodec_open2 to take effect.
    if (c->format->oformat->flags & AVFMT_GLOBALHEADER) c->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    r = avcodec_open2(c->codec, codec, nullptr);
    if (r < 0) return fail(std::string("cannot start the ") + codec->name + " encoder", r);
    // Only after opening does the encoder have the setup data that is copied here for the header.
    r = avcodec_parameters_from_context(c->stream->codecpar, c->codec);
    if (r < 0) return fail("cannot describe the video stream", r);
    c->stream->time_base = c->codec->time_base;
    c->frame->format = c->codec->pix_fmt;
    c->frame->width = w;
    c->frame->height = h;
    // Sizes the buffer from the format, width and height set just above.
    r = av_frame_get_buffer(c->frame, 0);
    if (r < 0) return fail("out of memory", r);
    c->scale = sws_getContext(w, h, AV_PIX_FMT_RGBA, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                              nullptr);
    if (!c->scale) return fail("cannot convert the pictures");
    // The file is created this late so that a failure in the setup above leaves nothing on disk.
    r = avio_open(&c->format->pb, path, AVIO_FLAG_WRITE);
    if (r < 0) return fail(std::string("cannot write ") + path, r);
    r = avformat_write_header(c->format, nullptr);
    if (r < 0) return fail("cannot start the video file", r);
    c->headerWritten = true;
    return c;
}

__attribute__((visibility("default"))) int ko_clip_frame(void* clip, const uint8_t* rgba, int bottomUp,
                                                         char* err, int errSize) {
    Clip& c = *static_cast<Clip*>(clip);
    // The encoder may still hold the last picture's buffer; in that case this gives the frame a
    // new one rather than overwriting it.
    int r = av_frame_make_writable(c.frame);
    if (r < 0) {
        Say(err, errSize, "out of memory", r);
        return -1;
    }
    // A copy, top row first, with room after it: swscale's vector code reads a little past the
    // last row, which must not be past the caller's buffer.
    const size_t stride = static_cast<size_t>(c.width) * 4;
    // A 64 x 48 picture has rows of 256 bytes and takes 12288 + 256. The size is the same for each
    // picture, so only the first call allocates.
    c.rows.resize(stride * static_cast<size_t>(c.height) + 256);
    // With bottomUp and a height of 4, output rows 0, 1, 2, 3 come from input rows 3, 2, 1, 0.
    for (int y = 0; y < c.height; ++y)
        std::memcpy(&c.rows[stride * static_cast<size_t>(y)],
                    rgba + stride * static_cast<size_t>(bottomUp ? c.height - 1 - y : y), stride);
    // Four planes' worth, as swscale reads them, though RGBA has one.
    const uint8_t* rows[4] = {c.rows.data()};
    const int strides[4] = {static_cast<int>(stride)};
    sws_scale(c.scale, rows, strides, 0, c.height, c.frame->data, c.frame->linesize);
    c.frame->pts = c.next++;
    r = Drain(c, c.frame);
    if (r < 0) {
        Say(err, errSize, "encoding a picture failed", r);
        return -1;
    }
    return 0;
}

__attribute__((visibility("default"))) int ko_clip_finish(void* clip, char* err, int errSize) {
    auto* c = static_cast<Clip*>(clip);
    // The null frame flushes out pictures the encoder has held back; they must be in the file
    // before the trailer closes it. The clip is deleted on failure too, so the handle is dead
    // after this call.
    int r = Drain(*c, nullptr);
    if (r >= 0 && c->headerWritten) r = av_write_trailer(c->format);
    if (r < 0) Say(err, errSize, "finishing the video file failed", r);
    delete c;
    return r < 0 ? -1 : 0;
}

// The text belongs to the clip and is gone after ko_clip_finish, so a caller that needs it longer
// copies it.
__attribute__((visibility("default"))) const char* ko_clip_codec(void* clip) {
    return static_cast<Clip*>(clip)->codecName.c_str();
}
}
