/*
 * Fits text by trial: measure, reduce, measure again. SetShrunk and Ellipsized compare the
 * one-line figure from Width, while SetShrunkWrapped asks the label for its height and so must
 * write text and size to it first. The loops end at a floor size or an empty string.
 */
#include "ui/text_fit.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"

namespace text_fit {

namespace {
constexpr const char* kEllipsis = "\u2026";
}

float Width(const std::string& text, int fontSize, bool bold) {
    // Without an engine there is no font to measure with, and a width of 0 leaves text unshrunk
    // and uncut.
    if (!ko::Engine::Exists()) return 0;
    ko::Font& font = ko::Engine::Current().GetSystem<ko::UiSystem>().font();
    return font.MeasureAdvances(ko::StripRichText(text), fontSize, bold);
}

void SetShrunk(ko::Text& label, const std::string& text, int designSize, float width) {
    label.text = text;
    int size = designSize;
    // A designSize of 30 stops at 10, even if the text is still too wide there.
    const int floor = std::max(1, designSize / 3);
    while (size > floor && Width(text, size, label.bold) > width) --size;
    label.fontSize = size;
}

void SetShrunkWrapped(ko::Text& label, const std::string& text, int designSize, float height) {
    label.text = text;
    label.fontSize = designSize;
    if (!ko::Engine::Exists()) return;
    const int floor = std::max(1, designSize / 3);
    while (label.fontSize > floor && label.GetPreferredHeight() > height) --label.fontSize;
}

std::string Ellipsized(const std::string& text, int fontSize, bool bold, float width) {
    if (Width(text, fontSize, bold) <= width) return text;
    std::string cut = text;
    while (!cut.empty()) {
        ko::utf8::PopBack(cut);
        // No space left dangling before the dots.
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        if (Width(cut + kEllipsis, fontSize, bold) <= width) break;
    }
    // When not even one character fits, the dots stand alone.
    return cut + kEllipsis;
}

}  // namespace text_fit
