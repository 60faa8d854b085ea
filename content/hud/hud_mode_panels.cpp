// The panels of single modes, all hidden until the match start shows the mode's own. The
// tug-of-war bar and the card sliders keep the geometry their rules are written in: an
// 800-wide power fill with the marker on its edge and a 247-wide window around its anchored
// x; slider tracks from -380 to 380 with the knob 50 below the track's top.
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "platform/input/joystick.h"
#include "platform/tween/tweens.h"
#include "platform/ui/joystick_view.h"
#include "platform/ui/ui_system.h"

namespace hud_content {

Box LowerBand(float y, ko::Vector2 size, float x) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {x, y}, size};
}

ko::GameObject& Hint(ko::GameObject& parent, const std::string& name, const char* icon,
                     const std::string& key, float y) {
    ko::GameObject& hint = Widget(name, parent, LowerBand(y, {760, 130}));
    Panel(hint, kPanel.WithAlpha(0.7f), 40);
    Picture(Widget("Icon", hint, At({0, 0.5f}, {24, 0}, {100, 100})), icon);
    // A long hint takes two lines (Russian, Italian) rather than a tiny size on one.
    ko::Text& text =
        LocalLabel(Widget("Text", hint, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-170, -10}}), key, 38);
    text.wrap = true;
    text.GetComponent<LabelLocal>()->sortLabel = false;
    ko::tween::Scale(hint.transform(), {1.05f, 1.05f, 1}, 0.6f)
        .SetEase(ko::Ease::OutQuad)
        .SetLoops(-1, ko::LoopType::Yoyo);
    hint.SetActive(false);
    return hint;
}

namespace {

// The one builder here without the mode's colours: red and green carry the meaning of the light
// and must not follow a theme.
void RedLight(GameUIController& hud, ko::GameObject& screen) {
    // The light sits right above the stick, where the thumb and the eye already are, and
    // leaves the field to the doll.
    ko::GameObject& lamp = RimPanel("LightNode", screen, At({1, 0}, {-48, 560}, {470, 150}), kGreen);
    ko::GameObject& bulb = Widget("Lamp", lamp, At({0, 0.5f}, {22, 0}, {106, 106}));
    Panel(bulb, kRed, 53);
    // The green disc lies over the red one at the same size, so the light changes by switching
    // this single child: on is green, off lets the red show.
    ko::GameObject& green = Widget("GreenLight", bulb, Fill());
    hud.greenLightImage = &Panel(green, kGreen, 53);
    green.SetActive(false);
    hud.lightText =
        &Label(Widget("Word", lamp, At({1, 1}, {-22, -16}, {300, 68})), 50, ko::TextAnchor::MiddleLeft);
    hud.greenTimeFill = &FillBar(lamp, At({1, 0}, {-22, 26}, {300, 30}), kPowerGreen, ko::Color::white());
    lamp.SetActive(false);
    hud.lightNode = &lamp;

    // The stick covers the lower right; a finger anywhere there takes it.
    ko::GameObject& area = Widget("Joystick", screen, At({1, 0}, {-48, 170}, {470, 470}));
    // Draws nothing, but spans the whole square of 470, so the stick can be taken well outside the
    // visible base of 260. The square reaches 80 up into the lamp; the base itself ends at 535,
    // below the lamp's lower edge at 560.
    auto& catcher = area.AddComponent<ko::Image>();
    catcher.color = ko::Color::clear();
    auto& stick = area.AddComponent<ko::Joystick>();
    ko::GameObject& base = Widget("Base", area, Centered({}, {260, 260}));
    Panel(base, kPanel.WithAlpha(0.5f), 130);
    ko::GameObject& knob = Widget("Knob", base, Centered({}, {120, 120}));
    Panel(knob, ko::Color(1, 1, 1, 0.9f), 60);
    // The stick reads the finger and the view moves the pictures. Both sit on the same area, and
    // the view must be given the base and the knob it is to move.
    auto& view = area.AddComponent<ko::JoystickView>();
    view.base = base.GetComponent<ko::RectTransform>();
    view.knob = knob.GetComponent<ko::RectTransform>();
    // The callbacks hold a Ref and test it before each call, so an event from the stick does
    // nothing once the controller is gone. Capturing the plain reference would lose that test.
    ko::Ref<GameUIController> self(&hud);
    stick.onMoveStart.Connect([self] {
        if (self) self->OnJoystickMoveStart();
    });
    stick.onMoveEnd.Connect([self] {
        if (self) self->OnJoystickMoveEnd();
    });
    area.SetActive(false);
    hud.joystickNode = &area;
}

}  // namespace

void BuildModePanels(GameUIController& hud, ko::GameObject& screen, const ModeColors& /*colors*/) {
    RedLight(hud, screen);
}

}  // namespace hud_content
