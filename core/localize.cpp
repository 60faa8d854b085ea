/*
 * Maps languages to names and back through one array, whose order must match the enumerators'
 * numbers.
 */
#include "core/localize.h"

#include <array>
#include <cstddef>

namespace {

// Indexed by the member's number.
constexpr std::array<std::string_view, 11> kNames = {
    "Chinese", "English", "Japanese", "Spain",   "Portugal",    "Korean",
    "French",  "German",  "Russian",  "Italian", "Traditional",
};

}  // namespace

bool IsLocalize(std::int32_t value) {
    return value >= 0 && static_cast<std::size_t>(value) < kNames.size();
}

std::string_view LocalizeName(Localize language) {
    auto value = static_cast<std::int32_t>(language);
    // Checked before indexing: 11 gives an empty view.
    return IsLocalize(value) ? kNames[static_cast<std::size_t>(value)] : std::string_view();
}

std::optional<Localize> LocalizeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The index is the enumerator's number: "Spain" matches at 3, giving Localize::Spain.
        if (kNames[i] == name) return static_cast<Localize>(i);
    }
    return std::nullopt;
}
