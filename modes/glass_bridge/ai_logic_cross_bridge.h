#pragma once
// A simulated jumper of the glass bridge. It waits, picks one of the two panels of the next
// row, jumps there on the same 0.8 s arc as the local player (with a landing error that
// depends on its temperament), and repeats. It knows nothing of the glass: it only sees
// which panels have broken and which have carried somebody, plus the match's luck value. It
// is slow at first and hurries as the clock runs down; it falls on a plain panel or beside
// any panel, and whoever is still short of the finish zone at the clock's zero is out.
#include <cstdint>

#include "core/game_mode.h"
#include "match/player_info.h"
#include "modes/ai/ai_logic.h"
#include "modes/ai/round_state.h"
#include "platform/physics/rigidbody.h"

namespace CrossBridgeAI {

enum class CrosBridgeAIState : std::int32_t {
    Idle = 0,
    Walk = 1,
    Jump = 2,
    FindTarget = 3,
};

// Where the jumper is in the match, as its decisions read it.
struct MatchClock {
    int gt = 0;    // whole seconds left on the HUD's clock (0 before the start)
    float T = 60;  // the mode's match length
    // int(x * T): the thresholds the tables are written in.
    int At(float x) const { return static_cast<int>(x * T); }
};

class AILogicCrossBridge : public ::AILogic {
public:
    static constexpr float kFallHeight = 8.0f;
    static constexpr float kZoneBeforeLine = 1.0f;

    GameMode gameMode = GameMode::CrossBridge;
    PlayerInfo* playerInfo = nullptr;
    RoundState roundstate = RoundState::Smart;
    ko::Ref<ko::Transform> target;
    bool isDead = false;
    bool isWin = false;
    float timeFactor = 1.2f;
    int curBridgeId = -1;
    ko::Ref<ko::Rigidbody> rigidbody;

    void ChangeState(CrosBridgeAIState s);
    void JumpAnimation();
    void DeadAnimation();
    void WinAnimation();
    void Dead();
    void Win();

    // The clock as the HUD and the simulator show it now.
    static MatchClock Clock();
    // The state now running (for tests and the HUD of a curious viewer).
    CrosBridgeAIState currentState() const { return state_; }

    void Awake() override;
    void Start() override;

protected:
    void UpdateTask() override;
    void UpdateAnimator() override {}

private:
    void CrossFade(const char* state);
    void Announce(const char* key);
    CrosBridgeAIState state_ = CrosBridgeAIState::Idle;
};

}  // namespace CrossBridgeAI
