/*
 * Turns a recorded match into bytes and back, and refuses bytes that do not describe one. Both
 * directions work in chunks: the encoders gather fields in an Out and seal them with Chunk, while
 * Decode checks a chunk's length and checksum before an In takes the fields out again. Writer and
 * reader must agree field by field, since nothing on disk names a field. DecodeReplay accepts a
 * complete file alone, DecodeReplayPrefix keeps the sound chunks of a cut one, and
 * CheckReplayPlayable separately judges whether this build can play the match.
 */
#include "app/replay_file.h"

#include "core/mode_table.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

enum ChunkType : uint8_t { kStartChunk = 1, kFramesChunk = 2, kEndChunk = 3 };

constexpr uint32_t kMaxChunk = 16u << 20;           // far above a five-minute match's second of input
constexpr uint32_t kMaxString = 64u << 10;          // the generator's state is about 7 KB of text
constexpr uint32_t kMaxFrame = 60u * 60 * 60 * 24;  // a day of frames
constexpr int kMaxFinger = 1024;

// Table-driven CRC-32 in its reflected form: one table step a byte, with all bits inverted at both
// ends. The nine bytes "123456789" give 0xCBF43926, and no bytes give 0. The table is built on the
// first call and kept.
uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Little-endian writer.
class Out {
public:
    template <typename T>
    void Raw(T v) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bytes.append(reinterpret_cast<const char*>(b),
                     sizeof(T));  // the platforms we build for are little-endian
    }
    void U8(uint8_t v) { Raw(v); }
    void U16(uint16_t v) { Raw(v); }
    void U32(uint32_t v) { Raw(v); }
    void I32(int32_t v) { Raw(v); }
    void U64(uint64_t v) { Raw(v); }
    void I64(int64_t v) { Raw(v); }
    void F32(float v) { Raw(v); }
    void F64(double v) { Raw(v); }
    // Length first, then the characters, with no terminator: "ab" takes 4 + 2 = 6 bytes.
    void Str(std::string_view s) {
        U32(static_cast<uint32_t>(s.size()));
        bytes.append(s);
    }
    std::string bytes;
};

// Reader over a chunk's payload: every read checks what is left.
class In {
public:
    // Only views the bytes, so the buffer behind `b` has to outlive the reader.
    explicit In(std::string_view b) : b_(b) {}
    template <typename T>
    T Raw() {
        if (b_.size() < sizeof(T)) throw ReplayError("the file is damaged (a record ends too soon)");
        T v;
        std::memcpy(&v, b_.data(), sizeof(T));
        b_.remove_prefix(sizeof(T));
        return v;
    }
    uint8_t U8() { return Raw<uint8_t>(); }
    uint16_t U16() { return Raw<uint16_t>(); }
    uint32_t U32() { return Raw<uint32_t>(); }
    int32_t I32() { return Raw<int32_t>(); }
    uint64_t U64() { return Raw<uint64_t>(); }
    int64_t I64() { return Raw<int64_t>(); }
    // NaN and the infinities stop here, so the range checks made later compare real numbers.
    float F32() { return Finite(Raw<float>()); }
    double F64() { return Finite(Raw<double>()); }
    std::string Str() {
        uint32_t n = U32();
        // `n` is compared with what remains after the length itself, and before the string is
        // made, so a bogus length cannot cause a large allocation.
        if (n > kMaxString || n > b_.size())
            throw ReplayError("the file is damaged (a text runs past its record)");
        std::string s(b_.substr(0, n));
        b_.remove_prefix(n);
        return s;
    }
    bool Empty() const { return b_.empty(); }

private:
    template <typename F>
    static F Finite(F v) {
        if (!std::isfinite(v)) throw ReplayError("the file is damaged (a number is not finite)");
        return v;
    }
    std::string_view b_;
};

void Require(bool ok, const char* what) {
    if (!ok) throw ReplayError(std::string("the file is damaged (") + what + ")");
}

// A chunk is type (1 byte), payload length (4), payload and checksum (4), which makes 9 bytes
// around the payload: 10 bytes of payload become 19.
std::string Chunk(ChunkType type, const std::string& payload) {
    Out o;
    o.U8(type);
    o.U32(static_cast<uint32_t>(payload.size()));
    o.bytes += payload;
    // The sum is taken while `o.bytes` holds type, length and payload, so damage to any of the
    // three shows; the sum itself is appended after.
    o.U32(Crc32(o.bytes));
    return o.bytes;
}

// ReadEvent takes these fields back in the same order. A finger with a position takes 1 + 4 + 1 +
// 8 = 14 bytes and one without takes 6; `fromWindow` is not stored.
void WriteEvent(Out& o, const ko::InputEvent& e) {
    o.U8(static_cast<uint8_t>(e.kind));
    switch (e.kind) {
        case ko::InputEvent::Kind::Down:
        case ko::InputEvent::Kind::Move:
        case ko::InputEvent::Kind::Up:
            o.I32(e.finger);
            o.U8(e.hasPos ? 1 : 0);
            if (e.hasPos) {
                o.F32(e.pos.x);
                o.F32(e.pos.y);
            }
            break;
        case ko::InputEvent::Kind::KeyChange:
            o.U8(static_cast<uint8_t>(e.key));
            o.U8(e.down ? 1 : 0);
            break;
        case ko::InputEvent::Kind::Text:
            o.Str(e.text);
            break;
    }
}

ko::InputEvent ReadEvent(In& in) {
    ko::InputEvent e;
    uint8_t kind = in.U8();
    // Checked before the cast; `Text` has to stay the highest kind for this test to hold.
    Require(kind <= static_cast<uint8_t>(ko::InputEvent::Kind::Text), "an unknown kind of input");
    e.kind = static_cast<ko::InputEvent::Kind>(kind);
    switch (e.kind) {
        case ko::InputEvent::Kind::Down:
        case ko::InputEvent::Kind::Move:
        case ko::InputEvent::Kind::Up: {
            e.finger = in.I32();
            Require(e.finger >= ko::kKeyboardFinger && e.finger <= kMaxFinger, "a finger out of range");
            uint8_t hasPos = in.U8();
            Require(hasPos <= 1, "a bad flag");
            e.hasPos = hasPos == 1;
            Require(e.hasPos || e.kind == ko::InputEvent::Kind::Up, "a finger without a position");
            if (e.hasPos) {
                e.pos.x = in.F32();
                e.pos.y = in.F32();
                Require(std::fabs(e.pos.x) < 1e6f && std::fabs(e.pos.y) < 1e6f,
                        "a position far off the screen");
            }
            break;
        }
        case ko::InputEvent::Kind::KeyChange: {
            uint8_t key = in.U8();
            Require(key > 0 && key < ko::kKeyCount, "an unknown key");
            e.key = static_cast<ko::Key>(key);
            uint8_t down = in.U8();
            Require(down <= 1, "a bad flag");
            e.down = down == 1;
            break;
        }
        case ko::InputEvent::Kind::Text:
            e.text = in.Str();
            break;
    }
    return e;
}

// A frame time may run from 0 to a third of a second; the small margin lets a float that rounds
// just above 1/3 pass. 1/60 passes, 0.5 does not.
bool DeltaOk(float dt) {
    return dt >= 0.0f && dt <= 1.0f / 3.0f + 1e-6f;
}

// Mirrors EncodeReplayHeader field for field. Moving, adding or dropping a field in one of them
// shifts everything behind it in the other, so such a change needs both and a new kReplayFormat.
ReplayStart ReadStart(In& in) {
    ReplayStart s;
    s.gameVersion = in.Str();
    s.mode = in.I32();
    s.sceneName = in.Str();
    uint8_t flags = in.U8();
    Require(flags < 32, "bad flags");
    s.season = flags & 1;
    bool hasSeed = flags & 2;
    s.autoplay = flags & 4;
    s.adsOn = flags & 8;
    s.randomSeeded = flags & 16;
    s.seasonId = in.I32();
    s.levelInSeason = in.I32();
    s.aliveCount = in.I32();
    // The seed's four bytes are there with or without a seed; the flag decides whether they count,
    // which keeps a seed of 0 apart from none.
    uint32_t seed = in.U32();
    if (hasSeed) s.seed = seed;
    s.language = in.I32();
    for (auto& word : s.randomState) word = in.U32();
    Require((s.randomState[0] | s.randomState[1] | s.randomState[2] | s.randomState[3]) != 0,
            "an empty random state");
    s.objectSeedState = in.U64();
    s.gameRandomState = in.Str();
    s.time = in.F64();
    s.unscaledTime = in.F64();
    s.frameCount = in.I64();
    s.timeScale = in.F32();
    s.fixedAccumulator = in.F64();
    s.firstDelta = in.F32();
    Require(s.time >= 0 && s.unscaledTime >= 0 && s.frameCount >= 0, "a clock before its start");
    Require(s.timeScale >= 0 && s.timeScale <= 100, "a time scale out of range");
    Require(s.fixedAccumulator >= 0 && s.fixedAccumulator < 1, "a fixed-step remainder out of range");
    Require(DeltaOk(s.firstDelta), "a frame time out of range");
    uint16_t ints = in.U16();
    for (uint16_t i = 0; i < ints; ++i) {
        // The key gets its own statement because an assignment evaluates its right side first:
        // with `in.Str()` inside the brackets the value would be read before the key. A repeated
        // key keeps the last value.
        std::string key = in.Str();
        s.savedInts[key] = in.I32();
    }
    uint16_t strings = in.U16();
    for (uint16_t i = 0; i < strings; ++i) {
        std::string key = in.Str();
        s.savedStrings[key] = in.Str();
    }
    Require(in.Empty(), "extra bytes after the start record");
    return s;
}

// What Decode got hold of; `ended` tells a file with its end chunk from a cut one, whose length is
// then taken from `through`.
struct Decoded {
    ReplayFile file;
    bool ended = false;
    uint32_t through = 0;  // the last frame the frame chunks cover
};

// Reads chunk after chunk; `prefix` stops quietly at the first damaged or cut chunk instead of
// throwing (what a killed recording leaves).
Decoded Decode(std::string_view bytes, bool prefix) {
    // These checks stand outside the loop's try, so a foreign file or another format throws even
    // when `prefix` is set.
    if (bytes.size() < sizeof kReplayMagic ||
        std::memcmp(bytes.data(), kReplayMagic, sizeof kReplayMagic) != 0)
        throw ReplayError("not a replay of this game");
    bytes.remove_prefix(sizeof kReplayMagic);
    In head(bytes.substr(0, 2));
    if (bytes.size() < 2) throw ReplayError("the file is cut short");
    uint16_t format = head.U16();
    if (format != kReplayFormat)
        throw ReplayError("a replay in format " + std::to_string(format) + "; this game reads format " +
                          std::to_string(kReplayFormat));
    bytes.remove_prefix(2);

    Decoded d;
    bool started = false;
    uint32_t lastFrame = 0;
    while (!bytes.empty()) {
        try {
            if (d.ended) throw ReplayError("the file is damaged (data after its end)");
            if (bytes.size() < 9) throw ReplayError("the file is cut short");
            In h(bytes.substr(0, 5));
            uint8_t type = h.U8();
            uint32_t length = h.U32();
            // Tested before anything is computed from `length`; the bound also keeps `5 + length`
            // below from wrapping in 32 bits.
            if (length > kMaxChunk) throw ReplayError("the file is damaged (a record is too long)");
            if (bytes.size() < 9ull + length) throw ReplayError("the file is cut short");
            In crcIn(bytes.substr(5 + length, 4));
            if (crcIn.U32() != Crc32(bytes.substr(0, 5 + length)))
                throw ReplayError("the file is damaged (a checksum does not match)");
            In in(bytes.substr(5, length));
            if (!started && type != kStartChunk) throw ReplayError("the file is damaged (no start record)");
            switch (type) {
                case kStartChunk:
                    if (started) throw ReplayError("the file is damaged (two start records)");
                    d.file.start = ReadStart(in);
                    started = true;
                    break;
                case kFramesChunk: {
                    uint32_t through = in.U32();
                    // An equal `through` is allowed: a recording that ends right after a flush
                    // writes one more frame chunk that covers nothing new.
                    Require(through >= d.through && through <= kMaxFrame, "frames out of order");
                    uint32_t count = in.U32();
                    Require(count <= length, "too many frames for the record");
                    // Gathered apart and moved into the file only when the whole chunk has parsed,
                    // so a prefix read keeps no half chunk.
                    std::vector<ReplayFrame> frames;
                    for (uint32_t i = 0; i < count; ++i) {
                        ReplayFrame f;
                        f.frame = in.U32();
                        // `lastFrame` runs on across chunks and starts at 0, so numbers begin at 1
                        // or later and rise strictly; ReplayPlayer relies on that, since it looks
                        // only at the next entry of the list.
                        Require(f.frame > lastFrame && f.frame <= through, "frames out of order");
                        lastFrame = f.frame;
                        uint8_t flags = in.U8();
                        Require(flags <= 3, "bad flags");
                        if (flags & 1) {
                            f.delta = in.F32();
                            Require(DeltaOk(*f.delta), "a frame time out of range");
                        }
                        if (flags & 2) {
                            f.timeScale = in.F32();
                            Require(*f.timeScale >= 0 && *f.timeScale <= 100, "a time scale out of range");
                        }
                        uint16_t events = in.U16();
                        for (uint16_t k = 0; k < events; ++k) f.events.push_back(ReadEvent(in));
                        frames.push_back(std::move(f));
                    }
                    Require(in.Empty(), "extra bytes after the frames");
                    d.through = through;
                    for (auto& f : frames) d.file.frames.push_back(std::move(f));
                    break;
                }
                case kEndChunk: {
                    uint32_t frames = in.U32();
                    Require(frames >= d.through && frames <= kMaxFrame, "an end before its last frame");
                    uint8_t how = in.U8();
                    Require(how <= static_cast<uint8_t>(ReplayEnd::Interrupted), "an unknown ending");
                    d.file.frameCount = frames;
                    d.file.end = static_cast<ReplayEnd>(how);
                    d.file.resultLine = in.Str();
                    d.file.feedStartFrame = in.U32();
                    Require(d.file.feedStartFrame <= frames, "a feed that starts after the end");
                    d.file.resultFrame = in.U32();
                    Require(d.file.resultFrame <= frames, "a result after the end");
                    Require(in.Empty(), "extra bytes after the end record");
                    // Set last, after the checks, so an end chunk that fails part-way does not
                    // count as an end.
                    d.ended = true;
                    break;
                }
                default:
                    throw ReplayError("the file is damaged (an unknown record)");
            }
            bytes.remove_prefix(9 + length);
        } catch (const ReplayError&) {
            // Without a start chunk there is nothing to recover, so even a prefix read passes the
            // error on. Otherwise the loop ends with the chunks read so far.
            if (!prefix || !started) throw;
            break;
        }
    }
    // Any chunk would have set `started` or thrown, so this is the file that stops right after its
    // format number.
    if (!started) throw ReplayError("the file is cut short (no start record)");
    return d;
}

}  // namespace

// Writes the fields ReadStart reads, seals them in a start chunk and puts the 8 magic bytes and
// the 2-byte format before it, so the first chunk begins at byte 10.
std::string EncodeReplayHeader(const ReplayStart& s) {
    Out o;
    o.Str(s.gameVersion);
    o.I32(s.mode);
    o.Str(s.sceneName);
    o.U8(static_cast<uint8_t>((s.season ? 1 : 0) | (s.seed ? 2 : 0) | (s.autoplay ? 4 : 0) |
                              (s.adsOn ? 8 : 0) | (s.randomSeeded ? 16 : 0)));
    o.I32(s.seasonId);
    o.I32(s.levelInSeason);
    o.I32(s.aliveCount);
    o.U32(s.seed.value_or(0));
    o.I32(s.language);
    for (uint32_t word : s.randomState) o.U32(word);
    o.U64(s.objectSeedState);
    o.Str(s.gameRandomState);
    o.F64(s.time);
    o.F64(s.unscaledTime);
    o.I64(s.frameCount);
    o.F32(s.timeScale);
    o.F64(s.fixedAccumulator);
    o.F32(s.firstDelta);
    o.U16(static_cast<uint16_t>(s.savedInts.size()));
    for (const auto& [key, value] : s.savedInts) {
        o.Str(key);
        o.I32(value);
    }
    o.U16(static_cast<uint16_t>(s.savedStrings.size()));
    for (const auto& [key, value] : s.savedStrings) {
        o.Str(key);
        o.Str(value);
    }
    Out head;
    head.bytes.append(kReplayMagic, sizeof kReplayMagic);
    head.U16(kReplayFormat);
    return head.bytes + Chunk(kStartChunk, o.bytes);
}

// An empty `frames` still makes a chunk that carries `through` forward, which is how a quiet
// stretch counts towards the length of a cut recording. A frame with a new frame time and no input
// takes 4 + 1 + 4 + 2 = 11 bytes.
std::string EncodeReplayFrames(const std::vector<ReplayFrame>& frames, uint32_t through) {
    Out o;
    o.U32(through);
    o.U32(static_cast<uint32_t>(frames.size()));
    for (const ReplayFrame& f : frames) {
        o.U32(f.frame);
        o.U8(static_cast<uint8_t>((f.delta ? 1 : 0) | (f.timeScale ? 2 : 0)));
        if (f.delta) o.F32(*f.delta);
        if (f.timeScale) o.F32(*f.timeScale);
        o.U16(static_cast<uint16_t>(f.events.size()));
        for (const ko::InputEvent& e : f.events) WriteEvent(o, e);
    }
    return Chunk(kFramesChunk, o.bytes);
}

std::string EncodeReplayEnd(uint32_t frameCount, ReplayEnd end, const std::string& resultLine,
                            uint32_t feedStartFrame, uint32_t resultFrame) {
    Out o;
    o.U32(frameCount);
    o.U8(static_cast<uint8_t>(end));
    o.Str(resultLine);
    o.U32(feedStartFrame);
    o.U32(resultFrame);
    return Chunk(kEndChunk, o.bytes);
}

// Packs the frames in a single chunk however many chunks they were recorded in, and leaves that
// chunk out when no frame was played.
std::string EncodeReplay(const ReplayFile& file) {
    std::string bytes = EncodeReplayHeader(file.start);
    if (!file.frames.empty() || file.frameCount > 0)
        bytes += EncodeReplayFrames(file.frames, file.frameCount);
    return bytes +
           EncodeReplayEnd(file.frameCount, file.end, file.resultLine, file.feedStartFrame, file.resultFrame);
}

ReplayFile DecodeReplay(std::string_view bytes) {
    Decoded d = Decode(bytes, false);
    if (!d.ended) throw ReplayError("the file is cut short (no end record)");
    // A member is not moved out by a plain return, so without std::move the frames would be
    // copied.
    return std::move(d.file);
}

ReplayFile DecodeReplayPrefix(std::string_view bytes) {
    Decoded d = Decode(bytes, true);
    // A sound end chunk is kept as it is, so a recording that was finished but not renamed keeps
    // its result.
    if (!d.ended) {
        // The last covered frame becomes the length: with frame chunks through 60 and 120 and a
        // damaged third, 120. The other fields are reset because a damaged end chunk may have
        // filled some of them before it threw.
        d.file.frameCount = d.through;
        d.file.end = ReplayEnd::Interrupted;
        d.file.resultLine.clear();
        d.file.feedStartFrame = 0;
        d.file.resultFrame = 0;
    }
    return std::move(d.file);
}

ReplayFile ReadReplayFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw ReplayError("a directory, not a replay");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError("cannot open the file");
    auto size = std::filesystem::file_size(path, ec);
    // The limit is 64 MiB. When the size cannot be told, the file is read all the same. An empty
    // file comes to DecodeReplay as no bytes and is refused there as not a replay.
    if (!ec && size > 64u << 20) throw ReplayError("far too large for a replay");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw ReplayError("cannot read the file");
    return DecodeReplay(bytes.str());
}

// The version is compared first, so a replay of another version is told as such and not as an
// unknown mode. It has to match exactly: "1.2" does not play "1.2.1".
void CheckReplayPlayable(const ReplayFile& file, std::string_view gameVersion) {
    const ReplayStart& s = file.start;
    if (s.gameVersion != gameVersion)
        throw ReplayError("recorded by version " +
                          (s.gameVersion.empty() ? std::string("?") : s.gameVersion.substr(0, 32)) +
                          " of the game; this is version " + std::string(gameVersion));
    const ModeRow* row = ModeTable::Find(s.mode);
    if (!row || !row->HasScene() || row->sceneName != s.sceneName)
        throw ReplayError("a match of mode " + std::to_string(s.mode) + ", which this game does not have");
    if (s.language < 0 || s.language > 10) throw ReplayError("the file is damaged (an unknown language)");
    // The season fields count only for a season match; levels run from 1 to 6 and at least one
    // player must be alive.
    if (s.season && (s.seasonId < 1 || s.levelInSeason < 1 || s.levelInSeason > 6 || s.aliveCount < 1))
        throw ReplayError("the file is damaged (a season position out of range)");
}
