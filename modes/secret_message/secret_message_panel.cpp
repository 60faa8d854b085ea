/*
 * Shows on the HUD how much of the message has been whispered. BuildSecretMessagePanel creates the
 * widgets hidden and stores them in the component, OnMatchStart reveals them, and HudUpdate then
 * copies the stage's chatProgress into them.
 */
#include "modes/secret_message/secret_message_panel.h"

#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "modes/secret_message/seccret_message_stage_manager.h"
#include "ui/game_ui_controller.h"
#include "ui/rank_ui_item.h"

void SecretMessagePanel::OnMatchStart(GameUIController& hud) {
    if (seccretMsgNode) seccretMsgNode->SetActive(true);
    hud.HideCounters();
}

void SecretMessagePanel::HudUpdate(GameUIController& hud) {
    const SeccretMessageStageManager* stage = SeccretMessageStageManager::instance;
    // The stage pointer is null before the stage wakes and after it is destroyed. Once endGame is
    // set, the last values stay on display.
    if (hud.endGame || !stage) return;
    float progress = stage->chatProgress;
    if (seccretMsgProgress) seccretMsgProgress->text = RankUIItem::PercentText(progress);
    // Progress runs from 0 to 1 and is used directly as the fill: 2.5 seconds of talking at 0.1 a
    // second gives 0.25, a quarter of the bar.
    if (seccretImage) seccretImage->SetFillAmount(progress);
}

void BuildSecretMessagePanel(ko::GameObject& screen) {
    using namespace hud_content;
    const ModeColors colors = ColorsOf(GameMode::SeccretMessage);
    auto& view = screen.AddComponent<SecretMessagePanel>();
    ko::GameObject& panel =
        RimPanel("SeccretMsgNode", screen, LowerBand(kModePanelY, {800, 190}), colors.accent);
    Picture(Widget("Icon", panel, At({0, 0.5f}, {28, 0}, {120, 120})), kIconWhisper, colors.accent);
    LocalLabel(Widget("Title", panel, At({0, 1}, {170, -22}, {460, 56})), "Hud_Secret_Hold", 40,
               ko::TextAnchor::MiddleLeft);
    view.seccretImage = &FillBar(panel, At({0, 0}, {170, 36}, {450, 44}), kBarWhite, colors.accent);
    // Zeroed here, like the percentage below, because HudUpdate writes nothing while there is no
    // stage.
    view.seccretImage->SetFillAmount(0);
    view.seccretMsgProgress = &Label(Widget("Percent", panel, At({1, 0.5f}, {-28, 0}, {150, 90})), 60,
                                     ko::TextAnchor::MiddleRight, colors.accent);
    view.seccretMsgProgress->text = "0%";
    panel.SetActive(false);
    view.seccretMsgNode = &panel;
}
