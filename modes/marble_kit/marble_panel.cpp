/*
 * Builds the marble HUD panel in code and keeps it in step with the match. BuildMarblePanel
 * creates the marble row hidden and stores references to its widgets in a MarblePanel;
 * OnMatchStart then shows the row and takes away the icons the mode has no marbles for. After that
 * each UpdateMarbleUI event removes one icon, from left to right, and drops the swipe hint.
 */
#include "modes/marble_kit/marble_panel.h"

#include <algorithm>
#include <string>

#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "core/event_center.h"
#include "platform/ui/rect_transform.h"
#include "ui/game_ui_controller.h"

using ko::SetShown;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void MarblePanel::Awake() {
    EventCenter::AddListener(EGameEvent::eGameEvent_UpdateMarbleUI, this, &MarblePanel::OnMarbleCountUpdate);
}

void MarblePanel::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::eGameEvent_UpdateMarbleUI, this,
                                &MarblePanel::OnMarbleCountUpdate);
}

void MarblePanel::OnMatchStart(GameUIController& hud) {
    SetShown(figerTips, true);
    SetShown(marbleNode, true);
    hud.HideModeTips();  // the hint says what to do
    for (auto& node : hideMarbleObj) SetShown(node, false);
    hud.HideCounters();
}

void MarblePanel::ShowSwipeHint(bool shown) {
    SetShown(figerTips, shown);
}

// The event brings no count, so hideMarbleIndex is the only record of the icons already gone. Once
// it reaches the end of the row, a further event only hides the hint.
void MarblePanel::OnMarbleCountUpdate() {
    if (hideMarbleIndex < static_cast<int>(marbleCount.size())) {
        if (auto& icon = marbleCount[static_cast<size_t>(hideMarbleIndex)])
            icon->gameObject().SetActive(false);
        ++hideMarbleIndex;
    }
    SetShown(figerTips, false);
}

MarblePanel* CurrentMarblePanel() {
    return GameUIController::Instance ? GameUIController::Instance->ModePanelAs<MarblePanel>() : nullptr;
}

void BuildMarblePanel(ko::GameObject& screen, GameMode mode, int marbles) {
    using namespace hud_content;
    const ModeColors colors = ColorsOf(mode);
    auto& view = screen.AddComponent<MarblePanel>();
    ko::GameObject& panel = RimPanel("MarbleNode", screen, LowerBand(kModePanelY, {760, 190}), colors.accent);
    LocalLabel(Widget("Title", panel, At({0.5f, 1}, {0, -14}, {700, 50})), "Hud_Marbles", 38);
    // Fewer marbles: their icons gather in the middle of the panel.
    const float firstX = -55.0f * static_cast<float>(std::min(marbles, MarblePanel::kIcons) - 1);
    for (int i = 0; i < MarblePanel::kIcons; ++i) {
        // Icons stand 110 apart. With 4 marbles firstX is -55 * 3 = -165, giving -165, -55, 55 and
        // 165. Spare icons keep their places in the full row, so the fifth lands on 165 too and
        // has to be hidden by OnMatchStart.
        float x = (i < marbles ? firstX : -275.0f) + 110.0f * static_cast<float>(i);
        ko::GameObject& icon = Widget("Marble" + std::to_string(i + 1), panel, Centered({x, -22}, {92, 92}));
        view.marbleCount.emplace_back(&Picture(icon, kIconMarble, i % 2 ? colors.second : colors.accent));
        if (i >= marbles) view.hideMarbleObj.emplace_back(&icon);
    }
    panel.SetActive(false);
    view.marbleNode = &panel;
    view.figerTips = &Hint(screen, "FingerTips", kIconFinger, "Hud_Marble_Swipe", kModePanelY + 240);
}
