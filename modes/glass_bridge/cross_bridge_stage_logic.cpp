/*
 * Builds the bridge and hands out its panels by index. GenerateBridge places the panels in pairs
 * and appends them to BridgeList, which Panel then reads for the jumper and the autoplay. The
 * static instance set in Awake is how those classes reach it.
 */
#include "modes/glass_bridge/cross_bridge_stage_logic.h"

#include <cmath>

#include "core/event_center.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void CrossBridgeStageLogic::Awake() {
    instance = this;
    EventCenter::AddListener(EGameEvent::StageStart, this, &CrossBridgeStageLogic::OnStageStart);
    winRateFactor = ko::Random::Range(0, 3);
}

void CrossBridgeStageLogic::OnDestroy() {
    if (instance == this) instance = nullptr;
    StopAllCoroutines();
    EventCenter::RemoveListener(EGameEvent::StageStart, this, &CrossBridgeStageLogic::OnStageStart);
    BridgeList.clear();
}

void CrossBridgeStageLogic::GenerateBridge() {
    bool rightIsSafe = false;
    for (int i = 0; i < glassNum; ++i) {
        // Drawn on the left panel and kept for the right one, which gives each row exactly one
        // tempered panel. When it is true, panel 4 is plain and panel 5 tempered.
        if (i % 2 == 0) rightIsSafe = ko::Random::Range(0, 2) == 0;
        bool left = i % 2 == 0;
        bool safe = left ? !rightIsSafe : rightIsSafe;
        ko::GameObject* obj =
            ko::Resources::Instantiate(safe ? BridgeItem::kTemperingTemplate : BridgeItem::kNormalTemplate);
        if (!obj) continue;
        // Panels 4 and 5 both give row 2, so they share the same distance along the bridge.
        float row = std::floor(static_cast<float>(i) / 2.0f);
        obj->transform().SetPosition(originPos +
                                     ko::Vector3(left ? -kPanelOffsetX : kPanelOffsetX, 0, glassScale * row));
        obj->transform().SetRotation(ko::Quaternion::identity());
        auto* item = obj->GetComponent<BridgeItem>();
        if (!item) continue;
        item->Init(i);
        // Panel uses the list position as the panel index, so items have to be added in index
        // order.
        BridgeList.emplace_back(item);
    }
}

// Out-of-range indexes give null, which callers must test for.
BridgeItem* CrossBridgeStageLogic::Panel(int index) const {
    if (index < 0 || index >= static_cast<int>(BridgeList.size())) return nullptr;
    return BridgeList[static_cast<size_t>(index)].get();
}

void CrossBridgeStageLogic::PlayWinSound() {
    if (GameUIController::Instance) GameUIController::Instance->PlayWinSound();
}
