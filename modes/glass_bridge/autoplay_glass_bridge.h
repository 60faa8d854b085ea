#pragma once
// The built-in glass bridge player. It watches the start flash on the screen and remembers
// which side lit up in each row, as a person would; now and then it remembers a row wrong,
// or is not sure of it and waits to see somebody else try that row first. It also reads
// what anyone can see on the bridge: a panel that has gone, a panel somebody stands on. It
// jumps by tapping the on-screen jump buttons, a short think after each landing.
#include <array>

#include "modes/glass_bridge/cross_bridge_dir_control.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_search.h"

class GlassBridgeAutoplay : public ko::Component {
public:
    static constexpr int kRows = 8;

    float misrememberChance = 0.015f;         // per row: remembers the wrong side
    float unsureChance = 0.08f;               // per row: not sure, would rather see somebody try first
    float thinkMin = 0.25f, thinkMax = 0.6f;  // seconds between a landing and the next tap
    float watchFlashSeconds = 2.0f;           // the start flash is watched to its end before the first jump
    float patienceSeconds = 8.0f;             // how long an unsure row is watched for others' tries
    int hurryAtSeconds = 15;                  // with this little on the clock nobody waits any more

    // The bot of the loaded scene: made on the first call, found on later ones.
    static GlassBridgeAutoplay& Attach();

    // The side it remembers for `row` (0 left, 1 right), -1 when it saw no flash there.
    int RememberedSide(int row) const;
    int taps() const { return taps_; }

    void Update() override;

private:
    void WatchFlashes();
    // The side to jump for `row` now, or -1 to keep waiting.
    int ChooseSide(int row, double now);

    std::array<int, kRows> memory_{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<bool, kRows> unsure_{};
    std::array<bool, kRows> seen_{};
    ko::SeededRandom random_;
    double buttonsSince_ = -1;
    double landedAt_ = -1;
    double lastTapAt_ = -1;
    double rowSince_ = -1;
    int rowWatched_ = -1;
    float think_ = 0.4f;
    int taps_ = 0;
    ko::SceneSearch<CrossBridgeDIrControl> controls_;
};
