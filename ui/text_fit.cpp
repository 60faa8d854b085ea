#include "ui/text_fit.h"

#include <algorithm>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"

namespace text_fit {

namespace {
constexpr const char* kEllipsis = "\u2026";

// A run nobody watches: a fit only decides how a text is drawn, so the text stays whole at its
// design size and no font is opened for it.
bool Unseen() {
    return ko::Engine::Exists() && ko::Application::drawsNothing();
}
}  // namespace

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
    const int floor = std::max(1, designSize / 3);
    if (!Unseen())
        while (size > floor && Width(text, size, label.bold) > width) --size;
    label.fontSize = size;
}

void SetShrunkWrapped(ko::Text& label, const std::string& text, int designSize, float height) {
    label.text = text;
    label.fontSize = designSize;
    if (!ko::Engine::Exists() || Unseen()) return;
    const int floor = std::max(1, designSize / 3);
    while (label.fontSize > floor && label.GetPreferredHeight() > height) --label.fontSize;
}

namespace {

// The cut by measuring each candidate: a text with markup, whose drawn characters are not
// simply its own, or broken UTF-8, whose cuts need not fall on decoded characters.
std::string EllipsizedByMeasuring(const std::string& text, int fontSize, bool bold, float width) {
    std::string cut = text;
    while (!cut.empty()) {
        ko::utf8::PopBack(cut);
        // No space left dangling before the dots.
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        if (Width(cut + kEllipsis, fontSize, bold) <= width) break;
    }
    return cut + kEllipsis;
}

}  // namespace

std::string Ellipsized(const std::string& text, int fontSize, bool bold, float width) {
    if (Unseen() || Width(text, fontSize, bold) <= width) return text;
    std::u32string chars = ko::utf8::Decode(text);
    std::string plain;
    for (char32_t cp : chars) ko::utf8::Append(plain, cp);
    if (!ko::Engine::Exists() || text.find('<') != std::string::npos || plain != text)
        return EllipsizedByMeasuring(text, fontSize, bold, width);
    // A plain text's width is the sum of its characters' advances, so every cut is measured
    // at once from running sums, added in the order a measurement adds them.
    ko::Font& font = ko::Engine::Current().GetSystem<ko::UiSystem>().font();
    std::vector<float> before(chars.size() + 1, 0.0f);  // width of the first i characters
    std::vector<size_t> bytes(chars.size() + 1, 0);     // their length in bytes
    for (size_t i = 0; i < chars.size(); ++i) {
        before[i + 1] = before[i] + font.Advance(chars[i], fontSize, bold);
        std::string one;
        ko::utf8::Append(one, chars[i]);
        bytes[i + 1] = bytes[i] + one.size();
    }
    const float dots = font.Advance(U'\u2026', fontSize, bold);
    size_t kept = chars.size();
    while (kept > 0) {
        --kept;
        while (kept > 0 && chars[kept - 1] == U' ') --kept;  // no space dangling before the dots
        if (before[kept] + dots <= width) break;
    }
    return text.substr(0, bytes[kept]) + kEllipsis;
}

}  // namespace text_fit
