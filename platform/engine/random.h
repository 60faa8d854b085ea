#pragma once
// Random numbers. The global source (Random) serves most draws; seeded generator objects
// (SeededRandom) serve code that wants its own sequence. `--seed N` seeds both, so a match
// replays exactly; otherwise they are seeded from the clock.
#include <array>
#include <cstdint>

#include "platform/engine/math.h"

namespace ko {

// A small, fast generator (xoshiro128**), seeded through splitmix64.
class RandomEngine {
public:
    explicit RandomEngine(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform in [0, 1], both ends included.
    float NextFloatInclusive() { return UnitFromBits(NextU32()); }
    // Maps raw bits onto [0, 1] so that 0 and the all-ones draw reach both ends.
    static float UnitFromBits(uint32_t bits) { return static_cast<float>(bits / 4294967295.0); }
    // Uniform in [0, 1).
    double NextDouble() { return (NextU32() >> 5) * (1.0 / 134217728.0); }
    // Uniform integer in [lo, hi); lo when hi <= lo.
    int NextInt(int lo, int hi);
    // The whole state, so a replay can continue the sequence where a recording began.
    std::array<uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    // False (and nothing changed) for the all-zero state, which would only ever draw 0.
    bool SetState(const std::array<uint32_t, 4>& s);

private:
    uint32_t s_[4];
};

class Random {
public:
    // Float range: both ends included. Integer range: the upper end excluded.
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static void InitState(uint32_t seed);

    // `--seed`: seeds the global source and every generator object created afterwards
    // without an explicit seed. Without it both are seeded from the clock.
    static void SetGlobalSeed(uint32_t seed);
    static bool HasGlobalSeed();
    // The seed for the next generator object that is created without one.
    static uint64_t NextObjectSeed();

    // The global source and the object seed sequence together: what a match starts from.
    struct State {
        std::array<uint32_t, 4> engine{};
        uint64_t objectSeed = 0;
        bool seeded = false;
    };
    static State SaveState();
    static bool RestoreState(const State& state);
};

// A seeded generator object.
class SeededRandom {
public:
    SeededRandom();  // seeded from the global seed sequence, else the clock
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}
    // Uniform integer in [minInclusive, maxExclusive).
    int Next(int minInclusive, int maxExclusive) { return engine_.NextInt(minInclusive, maxExclusive); }
    int Next(int maxExclusive) { return engine_.NextInt(0, maxExclusive); }
    int Next() { return engine_.NextInt(0, 0x7FFFFFFF); }
    double NextDouble() { return engine_.NextDouble(); }
    float Range(float lo, float hi) { return lo + (hi - lo) * engine_.NextFloatInclusive(); }

private:
    RandomEngine engine_;
};

}  // namespace ko
