// What the modes' own HUD panels share: their place in the lower third, the breathing hint,
// and the on-screen joystick a mode's row may ask for.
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

void Joystick(GameUIController& hud, ko::GameObject& screen) {
    // The stick covers the lower right; a finger anywhere there takes it.
    ko::GameObject& area = Widget("Joystick", screen, At({1, 0}, {-48, 170}, {470, 470}));
    auto& catcher = area.AddComponent<ko::Image>();
    catcher.color = ko::Color::clear();
    auto& stick = area.AddComponent<ko::Joystick>();
    ko::GameObject& base = Widget("Base", area, Centered({}, {260, 260}));
    Panel(base, kPanel.WithAlpha(0.5f), 130);
    ko::GameObject& knob = Widget("Knob", base, Centered({}, {120, 120}));
    Panel(knob, ko::Color(1, 1, 1, 0.9f), 60);
    auto& view = area.AddComponent<ko::JoystickView>();
    view.base = base.GetComponent<ko::RectTransform>();
    view.knob = knob.GetComponent<ko::RectTransform>();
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

void BuildJoystick(GameUIController& hud, ko::GameObject& screen) {
    Joystick(hud, screen);
}

}  // namespace hud_content
