#pragma once
// The pieces of the home scene, built in drawing order by BuildHomeScene, and the few looks
// they share. Every piece writes the references it owns into the MainUIController.
#include <string>

#include "content/hud/hud_widgets.h"
#include "platform/ui/ui_sprites.h"
#include "progression/main_ui_controller.h"
#include "progression/ui_guide_director.h"

namespace shell_content::home {

using hud_content::At;
using hud_content::Box;
using hud_content::Centered;
using hud_content::Fill;
using hud_content::Widget;

// Layout on the 1080 x 1920 canvas, y up from the bottom edge.
inline constexpr float kCardY = 900;  // centre of the page cards
inline constexpr ko::Vector2 kCardSize{960, 740};
inline constexpr float kRibbonHeight = 110;
inline constexpr float kPagerY = 440;
inline constexpr float kArrowX = 380;  // from the centre line
inline constexpr float kStartY = 250;
inline constexpr ko::Vector2 kStartSize{640, 180};

// Palette.
inline constexpr ko::Color kInk = ko::Color::Hex(0x1B1B24);
inline constexpr ko::Color kTitleColor = ko::Color::Hex(0xFFD23F);
inline constexpr ko::Color kStartFace = ko::Color::Hex(0x3BCB6B);
inline constexpr ko::Color kArrowFace = ko::Color::Hex(0xFFC940);
inline constexpr ko::Color kQuietFace = ko::Color::Hex(0x5B6478);
inline constexpr ko::Color kRowFace = ko::Color::Hex(0x2A3247);
inline constexpr ko::Color kSelectMark = ko::Color::white();
inline constexpr ko::Color kShade{0.0f, 0.0f, 0.0f, 0.8f};
inline constexpr ko::Color kCardFace = ko::Color::Hex(0x161A24);  // a modal card, fully opaque

// A box centred on a point of the canvas, measured from its bottom edge's centre line: the
// layout numbers above read as canvas coordinates from the bottom.
inline Box OnScreen(ko::Vector2 centre, ko::Vector2 size) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, centre, size};
}

// A plain circle (the UI's circle picture).
ko::Image& Circle(ko::GameObject& obj, ko::Color color);
// A face colour a little darker, for the base under a chunky button.
ko::Color Darker(ko::Color c, float factor = 0.72f);
// A toy-like button: a coloured face on a darker base, with a translated caption.
ko::Button& ChunkyButton(const std::string& name, ko::GameObject& parent, const Box& box, ko::Color face,
                         const std::string& key, int fontSize);
// A full-screen shade that takes every touch and a rounded card on it; returns the card. The
// panel object (shade and card) is `panel`.
ko::GameObject& ModalCard(ko::GameObject& panel, ko::Vector2 cardSize, ko::Vector2 cardPosition = {});
// A rounded outline (hollow middle) for selection marks.
ko::SpritePtr RingSprite(int radius, int thickness);
ko::Image& Ring(ko::GameObject& obj, ko::Color color, int radius, int thickness);
// A round tick sticker centred on the corner `anchor` of `parent`.
void CheckBadge(ko::GameObject& parent, ko::Vector2 anchor, ko::Color color);
// A gear: the settings icon.
void Gear(ko::GameObject& parent, float size, ko::Color color, ko::Color hole);
// A chevron of two bars, pointing right (or left), drawn in `color`.
void Chevron(ko::GameObject& parent, bool pointsRight, float size, ko::Color color);

void BuildBackdrop();
void BuildPages(MainUIController& home, ko::GameObject& screen);
void BuildPager(MainUIController& home, ko::GameObject& screen);
void BuildMatching(MainUIController& home, UIGuideDirector& guide, ko::GameObject& screen);
void BuildSettings(MainUIController& home, ko::GameObject& screen);
void BuildLanguagePicker(MainUIController& home, ko::GameObject& screen);
// Markers 1 to 3 over the home; marker 4 belongs to the matchmaking panel.
void BuildGuide(UIGuideDirector& guide, ko::GameObject& screen);
// A speech bubble with a translated text whose pointer's tip touches `target` (canvas
// coordinates), pointing along `towardTarget`; `bubbleShift` moves the bubble sideways.
ko::GameObject& GuideBubble(const std::string& name, ko::GameObject& parent, ko::Vector2 target,
                            ko::Vector2 towardTarget, ko::Vector2 bubbleSize, float bubbleShift,
                            const std::string& key);

}  // namespace shell_content::home
