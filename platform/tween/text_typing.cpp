#include "platform/tween/text_typing.h"

#include <cmath>
#include <vector>

#include "platform/tween/tween_system.h"

namespace ko::tween {

namespace {

// The byte length of the code point at `at` from its lead byte; 1 for a stray or broken byte, which
// then shows as one character like everywhere else in the UI.
size_t CodePointLength(const std::string& s, size_t at) {
    unsigned char c = static_cast<unsigned char>(s[at]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (at + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Where each visible character of `s` ends, in bytes; tags take no place of their own.
std::vector<size_t> CharacterEnds(const std::string& s, bool rich) {
    std::vector<size_t> ends;
    size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            size_t close = s.find('>', i + 1);
            size_t reopen = s.find('<', i + 1);
            if (close != std::string::npos && close < reopen) {
                i = close + 1;
                continue;
            }
        }
        i += CodePointLength(s, i);
        ends.push_back(i);
    }
    return ends;
}

class TypingDriver final : public tween_detail::TweenDriver {
public:
    TypingDriver(Text& text, std::string full)
        : text_(&text), full_(std::move(full)), ends_(CharacterEnds(full_, text.richText)) {}

    void Start() override { shown_ = -1; }

    void Apply(float progress) override {
        size_t n = ends_.size();
        size_t count = std::min(n, static_cast<size_t>(std::floor(progress * static_cast<float>(n + 1))));
        if (static_cast<long long>(count) == shown_) return;
        shown_ = static_cast<long long>(count);
        text_->text = count == 0 ? std::string() : count == n ? full_ : full_.substr(0, ends_[count - 1]);
    }

private:
    Text* text_;
    std::string full_;
    std::vector<size_t> ends_;
    long long shown_ = -1;
};

}  // namespace

Tween TypeText(Text& text, std::string fullText, float duration) {
    return tween_detail::Launch(tween_detail::Binding::Of(text), duration,
                                std::make_unique<TypingDriver>(text, std::move(fullText)));
}

}  // namespace ko::tween
