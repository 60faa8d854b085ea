// The tug panel's widgets. The bar keeps the geometry its rules are written in: an 800-wide
// power fill with the marker on its edge and a 247-wide window around its anchored x.
#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "core/game_mode.h"
#include "modes/tug_war/tug_war_panel.h"
#include "modes/tug_war/tug_war_rule_cue.h"

void BuildTugWarPanel(ko::GameObject& screen) {
    using namespace hud_content;
    const ModeColors colors = ColorsOf(GameMode::TugWar);
    auto& tug = screen.AddComponent<TugWarPanel>();
    ko::GameObject& panel = RimPanel("BarObj", screen, LowerBand(kModePanelY, {900, 300}), colors.accent);
    LocalLabel(Widget("Title", panel, At({0.5f, 1}, {0, -18}, {820, 60})), "Hud_TugWar_Rule", 44);
    // The standing of the player's team against the other.
    ko::GameObject& teams = Widget("Teams", panel, At({0.5f, 1}, {0, -92}, {800, 30}));
    Panel(teams, colors.second, 15);
    ko::Image& team = Picture(Widget("Fill", teams, Fill()), kBarWhite, colors.accent);
    team.type = ko::ImageType::Filled;
    team.SetFillAmount(0.5f);
    tug.myTeamFill = &team;

    ko::GameObject& bar = Widget("PowerBar", panel, At({0.5f, 0}, {0, 60}, {800, 34}));
    Panel(bar, kTrack, 17);
    ko::Image& power = Picture(Widget("Power", bar, Fill()), kPowerRed);
    power.type = ko::ImageType::Filled;
    power.SetFillAmount(0);
    tug.barLeftImage = &power;
    ko::GameObject& window = Widget("Range", bar, Centered({0, 0}, {247, 58}));
    tug.rangeImage = &Panel(window, kGold.WithAlpha(0.9f), 14);
    Panel(Widget("Inside", window, Fill(5)), kGold.WithAlpha(0.3f), 10);
    ko::GameObject& mark = Widget("Mark", bar, {{0, 0}, {0, 0}, {0, 0.5f}, {13, 17}, {22, 70}});
    tug.markImage = &Picture(mark, kMarker);
    tug_war_content::AddRuleCue(panel);
    panel.SetActive(false);
    tug.barObj = &panel;
}
