/*
 * Sends each line to the installed sink, or to stderr when there is none, with one mutex guarding
 * both the switch and the sink.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <mutex>

namespace ko {
namespace {

struct LogState {
    std::mutex mutex;  // workers (the ad network) may log too
    bool enabled = true;
    Debug::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

// The sink runs with the mutex held, so it must not call back into Debug, which would lock the
// same mutex again.
void Write(std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.sink) {
        s.sink(line);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

}  // namespace

void Debug::Log(std::string_view line) {
    if (IsEnabled()) Write(line);
}

void Debug::LogWarning(std::string_view line) {
    Write(line);
}

void Debug::SetEnabled(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.enabled = on;
}

bool Debug::IsEnabled() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.enabled;
}

Debug::Sink Debug::SetSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // After the swap the parameter holds the previous sink; passing an empty one brings stderr
    // back.
    std::swap(s.sink, sink);
    return sink;
}

}  // namespace ko
