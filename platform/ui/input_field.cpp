/*
 * Typing and Backspace each build a complete new string and hand it to SetText, which applies the
 * limit, updates the shown text and then signals the change. Focus belongs to the UI system:
 * activating asks it to take this field, and deactivating or disabling asks it to let go.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"

namespace ko {

void InputField::SetText(std::string text) {
    if (characterLimit > 0) {
        std::u32string cps = utf8::Decode(text);
        if (cps.size() > static_cast<size_t>(characterLimit)) {
            text.clear();
            for (size_t i = 0; i < static_cast<size_t>(characterLimit); ++i) utf8::Append(text, cps[i]);
        }
    }
    // Typing at the end of a full field stops here, since the cut text equals the old one and no
    // signal is due.
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    onValueChanged.Emit(text_);
}

bool InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled() || !ui::GroupsInteractable(gameObject())) return false;
    Engine::Current().GetSystem<UiSystem>().Focus(this);
    return true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Focus is cleared only if this field holds it, so another field keeps its own.
    if (auto* ui = Engine::Current().FindSystem<UiSystem>(); ui && ui->focusedField() == this)
        ui->Focus(nullptr);
    focused_ = false;  // already false when the UI system ended it
}

void InputField::Type(std::string_view utf8Text) {
    std::string next = text_;
    for (char32_t cp : utf8::Decode(utf8Text))
        if (cp >= 0x20 && cp != 0x7F) utf8::Append(next, cp);  // one line: no control characters
    SetText(std::move(next));
}

void InputField::Backspace() {
    std::string next = text_;
    utf8::PopBack(next);
    SetText(std::move(next));
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

}  // namespace ko
