#include "core/localization/label_local.h"

#include "core/localization/language_setting.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

void LabelLocal::Start() {
    label = GetComponent<ko::Text>();
    if (label) {
        defaultFrontSize = label->fontSize;
        if (auto* rt = GetComponent<ko::RectTransform>()) labelWidth = rt->size().x;
    }
    LanguageSetting::AddLabelLocal(this);
    OnLocalize();
}

void LabelLocal::OnDestroy() {
    LanguageSetting::RemoveLabelLocal(this);
}

void LabelLocal::OnLocalize() {
    if (!label) return;
    if (!key.empty()) label->text = LanguageSetting::GetString(key);
    // The fit to width only shows; a run nobody watches leaves the font as designed.
    if (!sortLabel || ko::Application::drawsNothing()) return;
    // Always from the design size, so a language change never starts from a shrunk font.
    label->fontSize = defaultFrontSize;
    while (IsGreaterThan() && label->fontSize > 1) {
        label->fontSize -= 1;
        ko::Debug::Log(ko::Format("label '{0}' shrunk to font size {1}", key, label->fontSize));
    }
}

bool LabelLocal::IsGreaterThan() const {
    if (!label) return false;
    ko::Font& font = ko::Engine::Current().GetSystem<ko::UiSystem>().font();
    return font.MeasureAdvances(label->displayedText(), label->fontSize, label->bold) > labelWidth;
}

void LabelLocal::OnClearLabel() {
    key.clear();
    if (label) label->text.clear();
}
