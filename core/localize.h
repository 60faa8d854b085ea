#pragma once
// The interface languages. The number is what the store keeps; the member name is the name
// of the language's table (Language/<name>) and of the --lang option.
#include <cstdint>
#include <optional>
#include <string_view>

enum class Localize : std::int32_t {
    Chinese = 0,  // simplified
    English = 1,
    Japanese = 2,
    Spain = 3,
    Portugal = 4,
    Korean = 5,
    French = 6,
    German = 7,
    Russian = 8,
    Italian = 9,
    Traditional = 10,  // Chinese, traditional
};

// The member name ("Spain"); empty for a number outside the enumeration.
std::string_view LocalizeName(Localize language);

// The member with this exact (case-sensitive) name.
std::optional<Localize> LocalizeFromName(std::string_view name);

// Whether `value` is one of the members' numbers (a stored value can be anything).
bool IsLocalize(std::int32_t value);
