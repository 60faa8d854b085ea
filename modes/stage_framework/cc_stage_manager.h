#pragma once
// The base of the later modes' stage controllers. It turns the match simulator's four
// announcements (a participant arrived, the match started, the time is up, the match is
// decided) into overridable operations, and starts the lobby when first updated. A mode
// derives from it and overrides only what it needs; every override that replaces one of the
// life-cycle steps calls the base step too.
#include "match/player_info.h"
#include "platform/engine/object.h"

class CCStageManager : public ko::Component {
protected:
    // Registers the four listeners, bound to the most-derived overrides.
    void Awake() override;
    // Removes the same four listeners.
    void OnDestroy() override;
    // Starts the lobby fill: RunPlayerJoinSimultor(1.0) on the scene's simulator.
    void Start() override;

    // Once per participant, the local player included (check pInfo->isMine).
    virtual void OnNewPlayerJoined(PlayerInfo* pInfo);
    virtual void OnGameStart();
    virtual void OnTimeOver();
    virtual void OnStageComplete(bool isWin);
};
