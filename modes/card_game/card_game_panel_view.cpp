// The card panel's widgets: the slider tracks keep the geometry their scores are written in,
// -380 to 380 with the knob 50 below the track's top.
#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "core/game_mode.h"
#include "modes/card_game/card_game_panel.h"

namespace {

using namespace hud_content;

// A slider track: red ends, a yellow band of +-240 and a green heart of +-80 around the
// centre, the knob riding 50 below the top.
ko::Image& SliderTrack(ko::GameObject& parent, const std::string& name, const std::string& key,
                       ko::Ref<ko::GameObject>& node) {
    ko::GameObject& stage = Widget(name, parent, At({0.5f, 0}, {0, 26}, {860, 170}));
    LocalLabel(Widget("Label", stage, At({0.5f, 1}, {0, 0}, {600, 50})), key, 38);
    ko::GameObject& track = Widget("Track", stage, At({0.5f, 0}, {0, 0}, {800, 100}));
    Panel(track, kRed, 20);
    Panel(Widget("Good", track, Centered({}, {480, 100})), kGold, 10);
    Panel(Widget("Best", track, Centered({}, {160, 100})), kGreen, 10);
    ko::GameObject& knob = Widget("Knob", track, {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -50}, {30, 140}});
    ko::Image& image = Picture(knob, kMarker);
    stage.SetActive(false);
    node = &stage;
    return image;
}

}  // namespace

void BuildCardGamePanel(ko::GameObject& screen) {
    const ModeColors colors = ColorsOf(GameMode::CardGame);
    auto& cards = screen.AddComponent<CardGamePanel>();
    ko::GameObject& panel =
        RimPanel("CardUINode", screen, LowerBand(kModePanelY + 20, {920, 420}), colors.accent);
    cards.cardTips = &Label(Widget("Tips", panel, At({0.5f, 1}, {0, -18}, {820, 66})), 46);
    // The throws left: a caption and one card per throw.
    LocalLabel(Widget("Left", panel, At({0.5f, 1}, {-110, -104}, {320, 60})), "Hud_Card_Left", 38,
               ko::TextAnchor::MiddleRight);
    for (int i = 0; i < 3; ++i) {
        ko::GameObject& card =
            Widget("Card" + std::to_string(i + 1), panel, At({0.5f, 1}, {100.0f + 92.0f * i, -86}, {72, 96}));
        cards.cardNumImages.emplace_back(&Picture(card, kIconCard, colors.second));
    }
    cards.rotationImage = &SliderTrack(panel, "RotationStage", "Hud_Card_Spin", cards.rotationStageNode);
    cards.strengthImage = &SliderTrack(panel, "StrengthStage", "Hud_Card_Strength", cards.strengthStageNode);
    panel.SetActive(false);
    cards.cardUINode = &panel;
}
