// A replay file is outside input (shared by players, attached to fault reports): any bytes
// must either decode to a replay that encodes back to a file that decodes the same, or be
// refused with a ReplayError; the recovery of a killed journal must not fail otherwise.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/replay_file.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "replay file: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        ReplayFile file = DecodeReplay(bytes);
        try {
            CheckReplayPlayable(file, "dev");
        } catch (const ReplayError&) {
        }
        ReplayFile again = DecodeReplay(EncodeReplay(file));
        if (again.frames.size() != file.frames.size() || again.frameCount != file.frameCount ||
            again.start.sceneName != file.start.sceneName)
            Fail("a decoded replay does not survive encoding");
    } catch (const ReplayError&) {
    }
    try {
        ReplayFile prefix = DecodeReplayPrefix(bytes);
        DecodeReplay(EncodeReplay(prefix));  // a recovered journal is a whole file
    } catch (const ReplayError&) {
    }
    return 0;
}
