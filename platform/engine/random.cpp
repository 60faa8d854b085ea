/*
 * Turns a 128-bit generator state into ints, floats and points in a circle or sphere. One global
 * generator, built on first use, serves the static draws, and each of them takes its mutex. Beside
 * it runs a separate 64-bit seed sequence that default-constructed generator objects draw from, so
 * creating one leaves the global draws undisturbed. Saving and restoring treat both sequences as
 * one unit.
 */
#include "platform/engine/random.h"

#include <chrono>
#include <mutex>

namespace ko {

namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 31: with 0 the right shift would be by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// The global source and the seed sequence for generator objects: the random singletons.
struct GlobalRandom {
    std::mutex mutex;
    RandomEngine engine{ClockSeed()};
    bool seeded = false;
    uint64_t objectSeedState = ClockSeed() ^ 0xA5A5A5A5ull;
};

GlobalRandom& Global() {
    static GlobalRandom g;
    return g;
}

}  // namespace

void RandomEngine::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_) s = static_cast<uint32_t>(SplitMix(x));
    // An all-zero state would stay zero through every xor and shift, so one bit is forced on.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

bool RandomEngine::SetState(const std::array<uint32_t, 4>& s) {
    if ((s[0] | s[1] | s[2] | s[3]) == 0) return false;
    for (size_t i = 0; i < 4; ++i) s_[i] = s[i];
    return true;
}

uint32_t RandomEngine::NextU32() {
    // The result comes from s_[1] before the steps below change it.
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomEngine::NextInt(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first because hi - lo can overflow int, as with -2000000000 and 2000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Multiply-shift keeps the draw unbiased enough for game ranges and is one multiply.
    uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    // For lo 10, hi 20 and a raw draw of 0x80000000, span is 10, r is 5 and the result 15.
    return static_cast<int>(lo + static_cast<int64_t>(r));
}

float Random::Range(float lo, float hi) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return lo + (hi - lo) * g.engine.NextFloatInclusive();
}

int Random::Range(int lo, int hi) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return g.engine.NextInt(lo, hi);
}

// Takes no lock itself: Range does, and std::mutex must not be locked twice by one thread.
float Random::value() {
    return Range(0.0f, 1.0f);
}

// Draws from the enclosing square until a point lands inside, so the number of draws used varies.
Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Points within 0.01 of the centre are redrawn, keeping the division by length well
        // conditioned.
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
}

// Reseeds the global draws only; the object seed sequence and the seeded flag keep their values.
void Random::InitState(uint32_t seed) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    g.engine.Seed(seed);
}

void Random::SetGlobalSeed(uint32_t seed) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    g.engine.Seed(seed);
    g.objectSeedState = static_cast<uint64_t>(seed) * 0x2545F4914F6CDD1Dull + 17;
    g.seeded = true;
}

bool Random::HasGlobalSeed() {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return g.seeded;
}

// Each call advances the sequence, so an object's seed depends on the order of creation.
uint64_t Random::NextObjectSeed() {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return SplitMix(g.objectSeedState);
}

Random::State Random::SaveState() {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return {g.engine.state(), g.objectSeedState, g.seeded};
}

bool Random::RestoreState(const State& state) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    // Checked first, so a rejected state leaves all three fields unchanged.
    if (!g.engine.SetState(state.engine)) return false;
    g.objectSeedState = state.objectSeed;
    g.seeded = state.seeded;
    return true;
}

SeededRandom::SeededRandom() : engine_(Random::NextObjectSeed()) {}

}  // namespace ko
