#pragma once
// The bridge itself: builds the eight rows of two panels (one tempered, one plain, the safe
// side drawn per row), draws the simulated jumpers' luck for the match, and turns the
// decision of the local player's match into the result screen.
#include <vector>

#include "modes/glass_bridge/bridge_item.h"
#include "platform/engine/engine.h"

class CrossBridgeStageLogic : public ko::Component {
public:
    static inline CrossBridgeStageLogic* instance = nullptr;
    // The simulated jumpers' luck in this match, 0..2 (higher: they pick the right side more).
    static inline int winRateFactor = 0;

    static constexpr float kPanelOffsetX = 1.625f;

    ko::Ref<ko::GameObject> endLine;  // the finish line, also the last jump's target
    std::vector<ko::Ref<BridgeItem>> BridgeList;
    int glassNum = 16;
    ko::Vector3 originPos{0, 10, 10.5f};
    float glassScale = 4;

    void GenerateBridge();
    void PlayWinSound();
    // The panel at `index`, or null past the end (or once it is gone).
    BridgeItem* Panel(int index) const;

    void OnStageStart(int) {}

    void Awake() override;
    void OnDestroy() override;
};
