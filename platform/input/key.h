#pragma once
// The keys the game reads. The window's keyboard is mapped onto these at the input boundary.
#include <cstdint>

namespace ko {

enum class Key : uint8_t {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
    W = 5,
    A = 6,
    S = 7,
    D = 8,
    Space = 9,       // a tap at the last pointer position
    Escape = 10,     // "back" (the phone's back button maps here too)
    Return = 11,     // ends editing in a text field
    Backspace = 12,  // deletes the last character in a text field
    C = 13           // switches a replay's camera
};

inline constexpr int kKeyCount = 14;

}  // namespace ko
