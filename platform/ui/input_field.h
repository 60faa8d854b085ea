#pragma once
// A one-line text entry. A click focuses it and starts the window's text input; typed text
// arrives through the InputSystem. Return, or a press anywhere else, ends the edit and reports
// the text through onEndEdit. The field shows its text in textComponent and, while empty,
// the placeholder.
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/signal.h"

namespace ko {

class Text;

class InputField : public Component {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  // code points; 0: none
    bool interactable = true;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    bool isFocused() const { return focused_; }
    // Focuses the field as a click would; false when it cannot be used.
    bool ActivateInputField();
    // Ends the edit (onEndEdit) when focused.
    void DeactivateInputField();

    // Typed input, from the UI system while focused.
    void Type(std::string_view utf8);
    void Backspace();

    void Start() override { Show(); }
    void OnDisable() override;

private:
    friend class UiSystem;
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace ko
