/*
 * Decides whether a button can be used, emits its click and picks the tint for its graphic.
 */
#include "platform/ui/button.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace ko {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && ui::GroupsInteractable(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Emit();
    return true;
}

Graphic* Button::tintedGraphic() const {
    return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
}

Color Button::currentTint() const {
    // Being unusable wins over being pressed, so a held button shows disabledColor once it is
    // switched off.
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : Color::white();
}

}  // namespace ko
