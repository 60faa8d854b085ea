#pragma once
// A recorded match: what it started from (game version, mode, season position, seeds, saved
// values and settings that change play) and the local player's input, frame by frame.
//
// The file is a magic, a format number and a run of chunks, each with its type, its length
// and a CRC-32, so a damaged or cut file is told from a good one. A recording appends a frame
// chunk about once a second and an end chunk last; a file without its end chunk is a match
// whose app was killed and has not been recovered yet (ReplayJournal::Recover does that).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/finger.h"
#include "platform/input/input_tap.h"

inline constexpr char kReplayMagic[8] = {'K', 'O', 'R', 'E', 'P', 'L', 'A', 'Y'};
inline constexpr uint16_t kReplayFormat = 1;

// Why a file cannot be played, in one line for the player.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplayStart {
    std::string gameVersion;
    int mode = 0;
    std::string sceneName;
    bool season = false;  // a season level: the three below say which
    int seasonId = 0;
    int levelInSeason = 0;
    int aliveCount = 0;
    std::optional<uint32_t> seed;  // the --seed of the run, when it had one (for the reader)
    bool autoplay = false;
    bool adsOn = true;
    int language = 0;  // Localize
    // Where every random source stood when the scene began to build.
    std::array<uint32_t, 4> randomState{};
    uint64_t objectSeedState = 0;
    bool randomSeeded = false;
    std::string gameRandomState;  // GameUtil::random, as text
    // The clock at that moment.
    double time = 0;
    double unscaledTime = 0;
    long long frameCount = 0;
    float timeScale = 1.0f;
    double fixedAccumulator = 0;
    float firstDelta = 1.0f / 60.0f;  // the frame time until a frame says otherwise
    // Saved values that change play (streaks, the candy level, the season position).
    std::map<std::string, int> savedInts;
    std::map<std::string, std::string> savedStrings;
};

// One frame that changed something: its number (1 = the first frame after the scene was
// built), a new frame time or time scale when it differs from the frame before, the input
// that reached it.
struct ReplayFrame {
    uint32_t frame = 0;
    std::optional<float> delta;
    std::optional<float> timeScale;  // a new time scale (a full-screen ad holds time at 0)
    std::vector<ko::InputEvent> events;
};

enum class ReplayEnd : uint8_t {
    Result = 0,       // the match reached its result (and the moment after it)
    CutShort = 1,     // a --frames / --max-seconds limit, or the player left the match
    Interrupted = 2,  // the app was killed; recovered from what reached the disk
};

struct ReplayFile {
    ReplayStart start;
    std::vector<ReplayFrame> frames;  // frame numbers strictly rising, none past `frameCount`
    uint32_t frameCount = 0;          // frames recorded in all
    ReplayEnd end = ReplayEnd::Result;
    std::string resultLine;  // "result: ..." as the original run saw it; empty when none
    // The frame after which the original run began to show the match as text (a season run
    // starts its feed a few frames into the level); a replay's feed starts there too.
    uint32_t feedStartFrame = 0;
    uint32_t resultFrame = 0;  // the frame on which the match had its result; 0 when it had none
};

// --- writing ------------------------------------------------------------------------------
std::string EncodeReplayHeader(const ReplayStart& start);  // the magic and the start chunk
// The frames since the last chunk; `through`: the last frame they cover (frames without
// input or a new frame time are left out).
std::string EncodeReplayFrames(const std::vector<ReplayFrame>& frames, uint32_t through);
std::string EncodeReplayEnd(uint32_t frameCount, ReplayEnd end, const std::string& resultLine,
                            uint32_t feedStartFrame = 0, uint32_t resultFrame = 0);
std::string EncodeReplay(const ReplayFile& file);

// --- reading ------------------------------------------------------------------------------
// Throws ReplayError for anything but a whole, well-formed file.
ReplayFile DecodeReplay(std::string_view bytes);
// The chunks that are whole and sound, for recovering a killed match: the end chunk may be
// missing (and is then made up as Interrupted at the last frame that reached the disk).
ReplayFile DecodeReplayPrefix(std::string_view bytes);
// Reads a file; ReplayError when it cannot be read or is not a whole replay.
ReplayFile ReadReplayFile(const std::string& path);
// Throws ReplayError when this build cannot play `file`: another game version, a mode that
// no longer exists or has another scene, a season position or language out of range.
void CheckReplayPlayable(const ReplayFile& file, std::string_view gameVersion);
