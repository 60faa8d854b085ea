/*
 * Registers each label with LanguageSetting in Start and removes it in OnDestroy, passing the same
 * pointer both times.
 */
#include "ui/label_local.h"

#include "ui/language_setting.h"

void LabelLocal::Start() {
    LanguageSetting::AddLabelLocal(this);
    OnLocalize();
}

void LabelLocal::OnDestroy() { LanguageSetting::RemoveLabelLocal(this); }

void LabelLocal::OnLocalize() {
    if (!label) return;
}

bool LabelLocal::IsGreaterThan() const { return false; }

void LabelLocal::OnClearLabel() { key.clear(); }
