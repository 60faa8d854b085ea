#pragma once
// How a match ended for the local player: decided once, by the rule of the mode (or the HUD's
// clock), and read by everything that follows a match: the result screen, the record, the
// season, analytics and the headless feed. Nothing after the decision changes it.
#include <cstdint>
#include <string_view>

class PlayerInfo;

enum class OutcomeCause : std::uint8_t {
    Finished = 0,        // reached the goal, won the round or the duel
    CaughtMoving = 1,    // moved on red light
    Fell = 2,            // fell off the bridge
    TimeUp = 3,          // the match's time ran out
    WrongAnswer = 4,     // the quiz's answer was wrong
    NoAnswer = 5,        // the quiz's answer did not come in time
    PulledOver = 6,      // the other team pulled the rope over
    CandyBroke = 7,      // the shape broke or the needle left the line
    MissedHole = 8,      // no marble stayed in the hole
    CardNotFlipped = 9,  // the card duel was lost
    WrongOrder = 10,     // guess the order: the wrong button
    HeardByGuard = 11,   // secret message: the guard heard the player
    StruckDown = 12,     // the boss struck the player down
    Forfeit = 13,        // the player did not play (pressed nothing while it counted)
    ShortOfRival = 14,   // marble wall: no marble got past the rival's
    OutOfStrength = 15,  // boss fight: the run's traps took all strength
};

struct MatchOutcome {
    bool win = false;
    OutcomeCause cause = OutcomeCause::Finished;
    int rank = 0;        // 1-based place after the decision's sort; 0 without a lobby
    int players = 0;     // the lobby's size
    float gameTime = 0;  // seconds from the start of play to the decision

    bool IsWin() const { return win; }
};

// The loss screen's text key of a cause ("Result_Cause_..."); empty for a win.
std::string_view CauseTextKey(OutcomeCause cause);

// Decides the local player's match: the first call of a match sets the local record (won:
// progress 1), sorts the ranking, takes the rank, posts the chat line about the player,
// counts the match played and moves the streak (with a simulator), broadcasts StageComplete
// and then ShowResultUI with the result, and commits the saved data;
// every later call returns false and changes nothing. `record` is the local player's record
// where the caller holds it (else the simulator's). Without a simulator no outcome is kept
// and the record's state alone says whether the match is still open.
bool DecideMatch(bool win, OutcomeCause cause, PlayerInfo* record = nullptr);

// The current match's outcome; null before the decision or without a simulator.
const MatchOutcome* CurrentOutcome();
// Whether the current match is decided (a mode's input and timers stop at it).
inline bool MatchDecided() {
    return CurrentOutcome() != nullptr;
}
