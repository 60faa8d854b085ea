#pragma once
// What the store holds under a key: an integer or a text.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace ko {

using StoreValue = std::variant<int, std::string>;

// Every key with its value; transparent, so lookups take a string_view.
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

// Changes waiting for the next commit: a value to write, or nullopt for a deleted key.
using StoreChanges = std::map<std::string, std::optional<StoreValue>, std::less<>>;

}  // namespace ko
