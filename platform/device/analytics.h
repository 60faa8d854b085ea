#pragma once
// Analytics: a local event log. Each event is one JSON line appended to analytics.jsonl in
// the data directory, e.g.
//
//   {"time":"2024-05-01T12:00:00Z","event":"match_result","params":{"mode":2,"win":true}}
//
// Nothing leaves the device. Without a data directory (tests, tools) events are only kept
// in memory. A file that cannot be written gives one warning line and the log goes on in
// memory. The file is kept under kMaxFileBytes: when the next line would pass it, the file
// becomes analytics.jsonl.1 (replacing the older one) and a new file starts, so the two hold
// at most twice that. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ko {

// One parameter value, kept as its JSON text.
class AnalyticsValue {
public:
    AnalyticsValue(std::string_view text);  // NOLINT: implicit, parameters read like a map literal
    AnalyticsValue(const char* text) : AnalyticsValue(std::string_view(text)) {}
    AnalyticsValue(const std::string& text) : AnalyticsValue(std::string_view(text)) {}
    AnalyticsValue(int number) : AnalyticsValue(static_cast<long long>(number)) {}
    AnalyticsValue(long long number);
    AnalyticsValue(double number);
    AnalyticsValue(bool flag);

    const std::string& json() const { return json_; }

private:
    std::string json_;
};

using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    Analytics() = delete;

    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kOlderFileName = "analytics.jsonl.1";
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;  // about 5000 matches

    // Starts the log in `dataDir` (nothing is written when it is empty). Calling it again
    // with the same directory changes nothing; another directory moves the log there.
    static void Initialize(const std::filesystem::path& dataDir);
    static bool IsInitialized();
    // Appends one event; ignored before Initialize.
    static void LogEvent(std::string_view name, const AnalyticsParams& params = {});
    // Closes the file; the next Initialize starts again.
    static void Shutdown();

    // The log file; empty when events stay in memory.
    static std::filesystem::path LogFile();
    // The most recent event lines, oldest first (at most kRecentLines).
    static std::vector<std::string> RecentLines();
    static constexpr size_t kRecentLines = 64;

    // `text` as a JSON string literal, quotes included.
    static std::string JsonString(std::string_view text);
};

}  // namespace ko
