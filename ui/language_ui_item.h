#pragma once
// One button of the language picker: shows a mark while its language is the chosen one and
// switches the game to it when pressed.
#include "core/localize.h"
#include "platform/engine/object.h"

namespace ko {
class Button;
}

class LanguageUIItem : public ko::Component {
public:
    Localize localizeIndex = Localize::English;
    ko::GameObject* chooseObj = nullptr;  // the selection mark
    ko::Button* chooseBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void OnInitChooseInfo();
    void ChooseLanguage();
};
