/*
 * Draws numbers from one Mersenne Twister engine, whose whole state can be saved as text and
 * restored.
 */
#include "core/game_random.h"

#include <sstream>

#include <chrono>

std::uint32_t GameRandom::ClockSeed() {
    // Ticks from 0001-01-01 to 1970-01-01.
    constexpr std::int64_t kEpochTicks = 621355968000000000;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(sinceEpoch.count() + kEpochTicks));
}

int GameRandom::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Next(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

std::string GameRandom::SaveState() const {
    std::ostringstream out;
    out << engine_;
    return out.str();
}

bool GameRandom::RestoreState(const std::string& text) {
    std::istringstream in(text);
    // Read into a local, so a failed parse leaves engine_ untouched.
    std::mt19937 restored;
    in >> restored;
    if (in.fail()) return false;
    in >> std::ws;
    // Anything but whitespace after the state rejects the text.
    if (!in.eof()) return false;
    engine_ = restored;
    return true;
}
