#pragma once
// A seeded generator object for game code that wants its own sequence, apart from the
// engine's global source.
#include <cstdint>
#include <random>
#include <string>

class GameRandom {
public:
    explicit GameRandom(std::uint32_t seed) : engine_(seed) {}

    // The low 32 bits of the current UTC time in 100-nanosecond ticks since the start of
    // year 1, so every launch draws a different sequence.
    static std::uint32_t ClockSeed();

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);

    // The generator's state as text, and back (false, nothing changed, for text that is not
    // one), so a replay continues the sequence where a recording began.
    std::string SaveState() const;
    bool RestoreState(const std::string& text);

private:
    std::mt19937 engine_;
};
