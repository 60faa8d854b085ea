#pragma once
// Composite formatting for texts with {0}, {1} ... placeholders. Translations are outside
// input, so nothing here throws: a placeholder without an argument is left as written and
// the log says so once per text.
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ko {

// How one argument reads inside a text.
inline std::string FormatArg(std::string_view s) {
    return std::string(s);
}
inline std::string FormatArg(const char* s) {
    return s ? std::string(s) : std::string();
}
inline std::string FormatArg(const std::string& s) {
    return s;
}
inline std::string FormatArg(bool b) {
    return b ? "True" : "False";
}
inline std::string FormatArg(char c) {
    return std::string(1, c);
}
template <std::integral T>
std::string FormatArg(T v) {
    return std::to_string(v);
}
template <std::floating_point T>
std::string FormatArg(T v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Fills {N} with args[N]; "{{" and "}}" stand for single braces.
std::string FormatList(std::string_view format, const std::vector<std::string>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::vector<std::string>{FormatArg(args)...});
}

}  // namespace ko
