/*
 * Fills numbered placeholders in one left-to-right pass over the text. Arguments are appended as
 * they are and not scanned again, so braces inside them survive. A text that asks for a missing
 * argument is passed on once, after the pass, to be reported.
 */
#include "platform/engine/format.h"

#include <mutex>
#include <set>

#include "platform/engine/log.h"

namespace ko {
namespace {

// Remembers at most 257 texts; after that new ones go unreported, which bounds both memory and log
// output.
void ReportOnce(std::string_view format) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    if (reported.size() > 256 || !reported.emplace(format).second) return;
    Debug::LogWarning("format: text has a placeholder without an argument: " + std::string(format));
}

}  // namespace

std::string FormatList(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    bool missing = false;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            size_t digits_end = i + 1;
            size_t index = 0;
            bool overflow = false;
            while (digits_end < format.size() && format[digits_end] >= '0' && format[digits_end] <= '9') {
                index = index * 10 + static_cast<size_t>(format[digits_end] - '0');
                // The flag stays set once the index passes 1000, so a long run of digits that
                // wraps round cannot select an argument.
                overflow |= index > 1000;
                ++digits_end;
            }
            // Braces around anything but digits, such as "{name}", fall through and are copied
            // without a warning.
            if (close != std::string_view::npos && digits_end == close && digits_end > i + 1) {
                if (!overflow && index < args.size()) {
                    out += args[index];
                } else {
                    out.append(format.substr(i, close - i + 1));
                    missing = true;
                }
                i = close;
                continue;
            }
        }
        out += c;
    }
    if (missing) ReportOnce(format);
    return out;
}

}  // namespace ko
