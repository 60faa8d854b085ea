#pragma once
// The debug log: one switch, one sink. Tests swap the sink to read what was written.
#include <functional>
#include <string>
#include <string_view>

namespace ko {

class Debug {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line when the log is on (the app switches it off at start).
    static void Log(std::string_view line);
    // Warnings are written even when the log is off: they report damaged input.
    static void LogWarning(std::string_view line);

    static void SetEnabled(bool on);
    static bool IsEnabled();

    // Replaces where lines go (stderr by default); returns the previous sink.
    static Sink SetSink(Sink sink);
};

}  // namespace ko
