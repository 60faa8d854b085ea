#pragma once
// The tug of war. Two teams stand on platforms on either side of the water, all holding one
// rope; the rope is one object with every character as its child, and it moves along z only.
// The match simulator compares the teams once a second and orders one step of the rope
// toward the stronger team; the local player adds to team One's pull through the HUD's
// tapping bar. The rope 5.5 units off the centre, or the side it stands on at the time-out,
// decides; then the rope slides far toward the winners and drags the losers into the water.
#include <array>
#include <vector>

#include "match/player_info.h"
#include "modes/stage_framework/cc_stage_manager.h"
#include "platform/engine/random.h"
#include "ui/player_hud.h"

class TugWarStageManager : public CCStageManager {
public:
    static inline TugWarStageManager* instance = nullptr;

    static constexpr const char* kPlayerTemplate = "Prefab/Character/Mode4TugWar/TugWarPlayer";
    static constexpr const char* kFakePlayerTemplate = "Prefab/Character/Mode4TugWar/TugWarFakePlayer";
    static constexpr int kSeatCount = 30;

    ko::Ref<ko::Transform> lineTrans;
    std::vector<ko::Ref<ko::Transform>> myTeamPosTrans;       // team One's seats, on the -z side
    std::vector<ko::Ref<ko::Transform>> anotherTeamPosTrans;  // team Two's seats, on the +z side
    std::array<bool, kSeatCount> myTeamPosHas{};
    std::array<bool, kSeatCount> anotherTeamPosHas{};
    ko::SeededRandom rand;
    int nextMyTeamSeatID = 0;
    int nextAnotherTeamSeatID = 0;
    ko::Vector3 desPos;
    float speed = 1;
    float resultSpeed = 5;
    float victoryDistance = 5.5f;
    float distance = 1;
    bool isGaming = true;
    ko::Vector3 resultPos;
    ko::Ref<PlayerHud> hud;
    ko::Vector3 hudOffset{0, 2.0f, 0};
    // Where the camera goes once it is let go at the decision: over the losers' edge, to see
    // them dragged into the water. Either may be missing; the camera then stays put.
    ko::Ref<ko::Transform> cameraWinPoint, cameraLossPoint;

    // Team One's share of the tug: 0.5 at the centre, 1 when team One has won by distance.
    float GetProgress() const;
    void MoveLine(bool isIn);
    void MoveLineToTeamOne() { MoveLine(true); }
    void MoveLineToTeamTwo() { MoveLine(false); }
    void StopGameJudge() { isGaming = false; }

    // The seat a participant took (-1: none), for the scene and the tests.
    int SeatOf(const PlayerInfo& info) const;

    void OnNewPlayerJoined(PlayerInfo* pInfo) override;
    void StartGame();
    void TimeOver();
    void OnStageComplete(bool isSuccess) override;

    // The judge and the rope's motion, every frame.
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

private:
    // The local player's seat: drawn among the first half of the lobby, the next free one.
    int TakeMySeat();
    // A simulated member's seat: the first free one from the team's next index.
    int TakeNextSeat(std::vector<ko::Ref<ko::Transform>>& seats, std::array<bool, kSeatCount>& taken,
                     int& next);

    std::vector<std::pair<int, int>> seatsById_;  // participant id, seat index
};
