/*
 * Shows the answer row and the round counter, driven by events from the bus. A round start clears
 * the slots and rewinds one shared index; each answer, right or wrong, fills the slot at that
 * index and moves it on. The builder creates the widgets hidden, and the match start reveals them.
 */
#include "modes/guess_order/guess_order_panel.h"

#include <string>

#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "core/event_center.h"
#include "modes/guess_order/guess_order_events.h"
#include "platform/engine/format.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void GuessOrderPanel::Awake() {
    EventCenter::AddListener(eGameEvent_Mode8GuessNotRight, this, &GuessOrderPanel::Mode8GuessNotRight);
    EventCenter::AddListener(eGameEvent_Mode8GuessRight, this, &GuessOrderPanel::Mode8GuessRight);
    EventCenter::AddListener(eGameEvent_Mode8RoundStart, this, &GuessOrderPanel::StartRound);
}

// Mirrors Awake pair for pair: a listener added there needs its removal here, because the
// registration is made with this panel's own pointer.
void GuessOrderPanel::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode8GuessNotRight, this, &GuessOrderPanel::Mode8GuessNotRight);
    EventCenter::RemoveListener(eGameEvent_Mode8GuessRight, this, &GuessOrderPanel::Mode8GuessRight);
    EventCenter::RemoveListener(eGameEvent_Mode8RoundStart, this, &GuessOrderPanel::StartRound);
}

void GuessOrderPanel::OnMatchStart(GameUIController& hud) {
    if (guessOrderNode) guessOrderNode->SetActive(true);
    hud.HideCounters();
}

void GuessOrderPanel::StartRound() {
    colorImageIndex = 0;
    // Written before the increment, so the text leaves out the round now starting: with roundIndex
    // at 1 it reads 1/2, then the index becomes 2 and the extra slots appear.
    if (guessRoundText) guessRoundText->text = ko::Format("{0}/{1}", roundIndex, 2);
    ++roundIndex;
    for (auto& slot : colorImages)
        if (slot) GameUIController::SetSprite(*slot, "UITexture/Guess_Default");
    if (roundIndex >= 2)
        for (auto& node : colorNodes)
            if (node) node->SetActive(true);
}

void GuessOrderPanel::Mode8GuessRight(int colorIndex) {
    if (colorImageIndex >= static_cast<int>(colorImages.size())) return;
    if (auto& slot = colorImages[static_cast<size_t>(colorImageIndex)])
        GameUIController::SetSprite(*slot, "UITexture/Guess_" + std::to_string(colorIndex));
    ++colorImageIndex;
    // Every shown slot right: the round is done, and the counter says so at once rather than
    // at the next round's start (which never comes after the last).
    for (auto& slot : colorImages) {
        // Hidden slots are skipped, so a three-answer round completes without slots four and five.
        // The check goes by sprite name, so it relies on a sprite being named after the path it
        // was set with.
        if (!slot || !slot->gameObject().activeInHierarchy()) continue;
        const std::string name = slot->sprite ? slot->sprite->name : std::string();
        if (name == "UITexture/Guess_Default" || name == "UITexture/Guess_Error") return;
    }
    if (guessRoundText) guessRoundText->text = ko::Format("{0}/{1}", roundIndex, 2);
}

// A wrong answer uses up its slot too, and its error picture keeps Mode8GuessRight from raising
// the counter until StartRound clears the row.
void GuessOrderPanel::Mode8GuessNotRight() {
    if (colorImageIndex >= static_cast<int>(colorImages.size())) return;
    if (auto& slot = colorImages[static_cast<size_t>(colorImageIndex)])
        GameUIController::SetSprite(*slot, "UITexture/Guess_Error");
    ++colorImageIndex;
}

void BuildGuessOrderPanel(ko::GameObject& screen) {
    using namespace hud_content;
    const ModeColors colors = ColorsOf(GameMode::GuessOrder);
    auto& view = screen.AddComponent<GuessOrderPanel>();
    ko::GameObject& panel =
        RimPanel("GuessOrderNode", screen, LowerBand(kModePanelY, {840, 200}), colors.accent);
    ko::GameObject& round = Widget("Round", panel, At({0, 0.5f}, {26, 0}, {150, 150}));
    Panel(round, colors.accent, 75);
    view.guessRoundText = &Label(Widget("Text", round, Fill()), 52);
    view.guessRoundText->text = "0/2";
    for (int i = 0; i < 5; ++i) {
        // Centres fall at -150, -30, 90, 210 and 330, which leaves 20 between the 100-wide slots
        // and keeps the row right of the round badge.
        float x = -150.0f + 120.0f * static_cast<float>(i);
        ko::GameObject& slot = Widget("Slot" + std::to_string(i + 1), panel, Centered({x, 0}, {100, 100}));
        view.colorImages.emplace_back(&Picture(slot, kGuessDefault));
        if (i >= 3) {
            view.colorNodes.emplace_back(&slot);  // round 2 has five answers
            slot.SetActive(false);
        }
    }
    // Stays hidden until OnMatchStart, which reaches the panel through guessOrderNode.
    panel.SetActive(false);
    view.guessOrderNode = &panel;
}
