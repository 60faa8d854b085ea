#pragma once
// What a balance run gathers: per mode, the opponents' fates by AI level, when they were
// decided over the match, and how the bot and an idle player did.
#include <array>
#include <map>
#include <string>
#include <vector>

namespace balance {

// The opponents' AI levels a streak reaches: two wins a level, up to five.
inline constexpr int kAiLevels = 6;
// The match clock is binned by the second, up to this long.
inline constexpr int kSeconds = 90;

struct Fates {
    long long matches = 0;
    long long survived = 0;
    long long eliminated = 0;
    long long undecided = 0;  // still in play when the match ended
    long long Opponents() const { return survived + eliminated + undecided; }
    double SurvivalRate() const { return Opponents() ? double(survived) / double(Opponents()) : 0; }
    void Add(const Fates& o) {
        matches += o.matches;
        survived += o.survived;
        eliminated += o.eliminated;
        undecided += o.undecided;
    }
};

struct PlayerResults {
    long long matches = 0;
    long long wins = 0;
    long long rankSum = 0;
    double WinRate() const { return matches ? double(wins) / double(matches) : 0; }
    double MeanRank() const { return matches ? double(rankSum) / double(matches) : 0; }
};

struct ModeReport {
    int mode = 0;
    std::string name;    // the mode's name in English
    std::string source;  // "simulator" or "scene": where the opponents' fates come from
    std::array<Fates, kAiLevels> byLevel{};
    std::array<long long, kSeconds> eliminationsAt{};  // by second since the start signal
    std::array<long long, kSeconds> finishesAt{};      // survivors, by their finishing second
    PlayerResults bot, idle;

    void AddTimes(const ModeReport& o) {
        for (int i = 0; i < kSeconds; ++i) {
            eliminationsAt[i] += o.eliminationsAt[i];
            finishesAt[i] += o.finishesAt[i];
        }
    }
};

using Report = std::map<int, ModeReport>;  // by mode number

inline int SecondBin(double seconds) {
    int s = static_cast<int>(seconds);
    return s < 0 ? 0 : (s >= kSeconds ? kSeconds - 1 : s);
}

}  // namespace balance
