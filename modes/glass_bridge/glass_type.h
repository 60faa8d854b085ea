#pragma once
// What a glass panel of the bridge is made of: plain glass breaks under the first jumper that
// lands on it, tempered glass carries everybody.
#include <cstdint>

enum class GlassType : std::int32_t {
    Normal = 0,
    Tempering = 1,
};
