#pragma once
// UTF-8 helpers for texts. Broken sequences decode as U+FFFD, one per bad byte.
#include <string>
#include <string_view>

namespace ko::utf8 {

std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t cp);
// Removes the last code point (a whole multi-byte character).
void PopBack(std::string& text);
size_t Length(std::string_view text);

}  // namespace ko::utf8
