/*
 * Writes each event as one line of JSON to a size-capped file and keeps the latest lines in
 * memory. All functions share the one LogState: Initialize picks the folder and opens the file,
 * LogEvent builds a line, makes room, writes and remembers it, and Shutdown clears everything.
 * Events logged before Initialize are dropped. When the file can't be opened or written, logging
 * carries on in memory alone.
 */
#include "platform/device/analytics.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <fstream>
#include <locale>
#include <sstream>
#include <system_error>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/private_files.h"

namespace ko {

namespace {

// `file` is set only while `out` is open on it. `bytes` is counted along with the writes, so the
// size needn't be asked of the file system for every event.
struct LogState {
    bool initialized = false;
    std::filesystem::path dir;
    std::filesystem::path file;  // empty: memory only
    std::ofstream out;
    std::uintmax_t bytes = 0;  // in the file
    std::deque<std::string> recent;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// `file` stays empty until the stream is really open, so every early return leaves the memory-only
// state. Errors from the two create calls are not examined, as the open below decides.
void OpenFile(LogState& s) {
    s.file.clear();
    if (s.dir.empty()) return;
    // The event log is the player's: a private folder and file (0700, 0600).
    std::error_code ec;
    CreatePrivateDirectories(s.dir, ec);
    std::filesystem::path file = s.dir / Analytics::kFileName;
    CreatePrivateFile(file, ec);
    // Appending keeps the events of earlier runs. Binary mode keeps a newline at one byte, as the
    // count in `bytes` assumes.
    s.out.open(file, std::ios::app | std::ios::binary);
    if (!s.out) {
        Debug::LogWarning(Format("analytics: cannot write {0}; events stay in memory", file.string()));
        s.out = std::ofstream();
        return;
    }
    s.file = file;
    s.bytes = std::filesystem::file_size(file, ec);
    // On failure file_size returns the largest possible value, which would wrap round in
    // RotateFor's sum.
    if (ec) s.bytes = 0;
}

// Makes room for `line` under the cap: the full file becomes the older one.
void RotateFor(LogState& s, const std::string& line) {
    // The 1 is the newline. With a cap of 1000 and 990 bytes used, a line of 9 still fits and one
    // of 10 moves the file aside. An empty file is never moved, however long the line.
    if (s.bytes == 0 || s.bytes + line.size() + 1 <= Analytics::kMaxFileBytes) return;
    s.out.close();
    s.out = std::ofstream();
    std::error_code ec;
    // Replaces an older file already there, so at most two files exist.
    std::filesystem::rename(s.file, s.dir / Analytics::kOlderFileName, ec);
    if (ec)
        Debug::LogWarning(Format("analytics: cannot move {0} aside ({1}); starting it again", s.file.string(),
                                 ec.message()));
    // Truncated either way: the file never outgrows the cap.
    std::filesystem::remove(s.file, ec);
    // May fail and leave the stream closed, which is why LogEvent tests it again after this call.
    OpenFile(s);
}

}  // namespace

AnalyticsValue::AnalyticsValue(std::string_view text) : json_(Analytics::JsonString(text)) {}

AnalyticsValue::AnalyticsValue(long long number) : json_(std::to_string(number)) {}

AnalyticsValue::AnalyticsValue(double number) {
    if (!std::isfinite(number)) {
        json_ = "null";  // JSON has no infinities
        return;
    }
    // At most 12 significant digits: 0.1 is written as 0.1, without the tail of its binary form.
    std::ostringstream text;
    text.imbue(std::locale::classic());  // a decimal point whatever the user's locale
    text.precision(12);
    text << number;
    json_ = text.str();
}

AnalyticsValue::AnalyticsValue(bool flag) : json_(flag ? "true" : "false") {}

std::string Analytics::JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass the `<
        // 0x20` test below. As unsigned they are 0x80 or more and are copied unchanged.
        auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[u >> 4];
                    out += kHex[u & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

void Analytics::Initialize(const std::filesystem::path& dataDir) {
    LogState& s = State();
    // Repeating the same folder changes nothing, so a file given up after a failed write is
    // reopened only after Shutdown or with another folder.
    if (s.initialized && s.dir == dataDir) return;
    s.out.close();
    s.out = std::ofstream();
    s.dir = dataDir;
    s.initialized = true;
    OpenFile(s);
}

bool Analytics::IsInitialized() {
    return State().initialized;
}

void Analytics::LogEvent(std::string_view name, const AnalyticsParams& params) {
    LogState& s = State();
    if (!s.initialized) return;
    std::string line =
        "{\"time\":" + JsonString(UtcNow()) + ",\"event\":" + JsonString(name) + ",\"params\":{";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i) line += ',';
        line += JsonString(params[i].first) + ':' + params[i].second.json();
    }
    line += "}}";

    if (s.out.is_open()) RotateFor(s, line);
    if (s.out.is_open()) {
        s.out << line << '\n';
        s.bytes += line.size() + 1;
        s.out.flush();  // a crash loses no event already logged
        // Tested after the flush, because a buffered write may not report a full disk until then.
        // Closing the stream makes later events skip the file.
        if (!s.out) {
            Debug::LogWarning(
                Format("analytics: writing {0} failed; events stay in memory", s.file.string()));
            s.out.close();
            s.file.clear();
        }
    }
    // Kept whether or not the write worked. The line is moved from, so this must stay its last
    // use.
    s.recent.push_back(std::move(line));
    while (s.recent.size() > kRecentLines) s.recent.pop_front();
}

void Analytics::Shutdown() {
    LogState& s = State();
    s.out.close();
    s.out = std::ofstream();
    s.file.clear();
    s.dir.clear();
    s.initialized = false;
    s.recent.clear();
}

std::filesystem::path Analytics::LogFile() {
    return State().file;
}

// A copy, oldest line first.
std::vector<std::string> Analytics::RecentLines() {
    const LogState& s = State();
    return {s.recent.begin(), s.recent.end()};
}

}  // namespace ko
