/*
 * Turns one intelligence draw into the figures a participant plays by. The constructor raises it
 * by the win-streak boost, then derives efficiency and failRate from it, while faultRate is drawn
 * on its own. IsLose and IsFault compare a fresh draw with the stored rates, so asking twice can
 * give two answers.
 */
#include "match/player_info.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "core/user_data_controller.h"
#include "platform/engine/random.h"

namespace {

constexpr float kMinIntelligence = 10;
constexpr float kMaxIntelligence = 100;
constexpr float kBoostPerLevel = 0.08f;
constexpr float kMaxBoost = 0.4f;

struct FailRange {
    float low;
    float high;
};

// Elimination chance at intelligence 100 (low) and 10 (high).
FailRange FailRangeOf(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    // A mode without a table row still gets a usable range, 1 % to 10 %.
    if (!row) return {0.01f, 0.1f};
    return {row->simulation.failRateLow, row->simulation.failRateHigh};
}

bool TeamsPlay(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    return row && row->simulation.teams;
}

}  // namespace

PlayerInfo::PlayerInfo(int id, GameMode gameMode, PlayerTeam team) : id(id), team(team) {
    if (id == 0) {
        isMine = true;
        intelligence = kMaxIntelligence;
    } else {
        intelligence = ko::Random::Range(kMinIntelligence, kMaxIntelligence);
    }

    // Wins in a row make the next opponents stronger; in the tug of war only the other side.
    float boost = std::min(kMaxBoost, UserDataController::GetAIDifficulty(gameMode) * kBoostPerLevel);
    // With a difficulty of 3 the boost is 0.24: 60 becomes 74.4, while 90 would reach 111.6 and is
    // cut to 100. The cut keeps failRate from falling below the mode's low end.
    if (!TeamsPlay(gameMode) || team == PlayerTeam::Two) {
        intelligence = std::min(kMaxIntelligence, (1 + boost) * intelligence);
    }

    // The rates read intelligence, so they must come after the boost.
    efficiency = CalcEfficiency(gameMode);
    faultRate = CalcFaultRate(gameMode);
    failRate = CalcFailRate(gameMode);
    nickName = GetRandonNickName();  // drawn for the local player too, so every lobby draws alike
    if (isMine) nickName = LanguageSetting::GetString("PlayerName_You");
}

void PlayerInfo::UpdateProgress(float newProgress) {
    // A NaN would pass through the clamp, since its comparisons with the bounds are false.
    if (std::isnan(newProgress)) return;
    progress = std::clamp(newProgress, 0.0f, 1.0f);
}

bool PlayerInfo::IsLose() const {
    return ko::Random::Range(0.0f, 1.0f) <= failRate;
}

bool PlayerInfo::IsFault() const {
    return ko::Random::Range(0.0f, 1.0f) <= faultRate;
}

float PlayerInfo::CalcEfficiency(GameMode /*gameMode*/) const {
    // Linear: 10 gives 0.5, 55 gives 1.0 and 100 gives 1.5.
    return (intelligence - kMinIntelligence) / (kMaxIntelligence - kMinIntelligence) + 0.5f;
}

float PlayerInfo::CalcFaultRate(GameMode /*gameMode*/) const {
    return ko::Random::Range(0.1f, 0.5f);
}

float PlayerInfo::CalcFailRate(GameMode gameMode) const {
    FailRange r = FailRangeOf(gameMode);
    // With the range 0.01 to 0.1, intelligence 55 gives 0.1 - 45 * 0.09 / 90 = 0.055.
    return r.high -
           (intelligence - kMinIntelligence) * (r.high - r.low) / (kMaxIntelligence - kMinIntelligence);
}

std::string PlayerInfo::GetRandonNickName() {
    // The integer range leaves out its upper bound, hence the + 1.
    return "P" + std::to_string(ko::Random::Range(kFirstNickNumber, kLastNickNumber + 1));
}
