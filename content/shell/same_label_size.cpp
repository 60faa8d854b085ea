#include "content/shell/same_label_size.h"

#include <algorithm>

#include "core/localization/label_local.h"
#include "core/localization/language_setting.h"
#include "platform/ui/rect_transform.h"

namespace shell_content {

namespace {

bool Fits(const ko::Text& text) {
    const auto* rect = text.GetComponent<ko::RectTransform>();
    if (!rect) return true;
    ko::Vector2 room = rect->size();
    if (text.wrap) return text.GetPreferredHeight() <= room.y;
    return text.GetPreferredWidth() <= room.x;
}

}  // namespace

void SameLabelSize::LateUpdate() {
    // Refitted only when a text changed (a language switch).
    std::string texts;
    for (const auto& label : labels)
        if (label) texts += label->text + '\n';
    if (texts != fittedFor_) Fit();
}

int SameLabelSize::Fit() {
    int size = designSize;
    std::string texts;
    for (const auto& label : labels) {
        if (!label) continue;
        // A label on a page not shown yet has not translated itself: measure its translation.
        if (auto* local = label->GetComponent<LabelLocal>()) {
            local->sortLabel = false;  // this component sizes it
            if (!local->key.empty()) label->text = LanguageSetting::GetString(local->key);
        }
        label->fontSize = size;
        while (size > smallestSize && !Fits(*label)) label->fontSize = --size;
        texts += label->text + '\n';
    }
    for (const auto& label : labels)
        if (label) label->fontSize = size;
    fittedFor_ = std::move(texts);
    return size;
}

}  // namespace shell_content
