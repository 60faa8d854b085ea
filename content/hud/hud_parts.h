#pragma once
// The pieces BuildHud assembles: each builds one group of panels under the HUD canvas and
// wires it into the controller.
#include "content/hud/hud_content.h"
#include "content/hud/hud_widgets.h"

namespace hud_content {

inline const ko::Color kPanel{0.07f, 0.08f, 0.11f, 0.85f};
inline const ko::Color kTrack{0.02f, 0.03f, 0.05f, 0.7f};
inline const ko::Color kGreen = ko::Color::Hex(0x35C759);
inline const ko::Color kRed = ko::Color::Hex(0xF2564B);
inline const ko::Color kGold = ko::Color::Hex(0xFFC940);
inline const ko::Color kBlue = ko::Color::Hex(0x4DA3FF);

// Mode panels sit in the lower third, above the chat feed and the banner.
inline constexpr float kModePanelY = 800.0f;

void BuildTopBar(GameUIController& hud, ko::GameObject& screen, const ModeColors& colors);
void BuildRankList(GameUIController& hud, ko::GameObject& screen, const ModeColors& colors);
void BuildChat(GameUIController& hud, ko::GameObject& screen);
void BuildCentre(GameUIController& hud, ko::GameObject& screen, const ModeColors& colors);
// The on-screen joystick, hidden unless the mode's row asks for it.
void BuildJoystick(GameUIController& hud, ko::GameObject& screen);
void BuildDialogs(GameUIController& hud, ko::GameObject& screen);
void BuildResults(GameUIController& hud, ko::GameObject& screen, const ModeColors& colors);
// "Watch again" and "Save clip" on a result panel (hidden where nothing records matches); the
// clip's progress line at `statusY`.
void BuildReplayButtons(ko::GameObject& panel, float statusY);

// A mode panel's place: centred across, its centre `y` above the bottom edge.
Box LowerBand(float y, ko::Vector2 size, float x = 0);
// A hint with an icon that breathes so the eye finds it; hidden until the mode shows it.
ko::GameObject& Hint(ko::GameObject& parent, const std::string& name, const char* icon,
                     const std::string& key, float y);
// A dark panel with an accent rim.
ko::GameObject& RimPanel(const std::string& name, ko::GameObject& parent, const Box& box, ko::Color rim);
// A horizontal bar that fills from `origin` (0 left, 1 right), with its dark track.
ko::Image& FillBar(ko::GameObject& parent, const Box& box, const std::string& sprite, ko::Color tint,
                   int origin = 0);

}  // namespace hud_content
