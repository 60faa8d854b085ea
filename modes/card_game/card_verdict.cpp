/*
 * Shows the result word on each strike event, in a chain of two tweens: 0.25 s to grow, then
 * holdSeconds of rest and 0.2 s to shrink, about 1.65 s in all by default. The node is inactive
 * outside that time.
 */
#include "modes/card_game/card_verdict.h"

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "modes/card_game/card_game_events.h"
#include "platform/tween/tweens.h"
#include "ui/text_fit.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

const ko::Color kFlipped = ko::Color::Hex(0xFFD23F);
const ko::Color kMissed = ko::Color::Hex(0xFF5A5F);

}  // namespace

void CardVerdict::Awake() {
    if (node) node->SetActive(false);
    EventCenter::AddListener(eGameEvent_Mode6BagShock, this, &CardVerdict::OnStrike);
}

void CardVerdict::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode6BagShock, this, &CardVerdict::OnStrike);
}

void CardVerdict::OnStrike(bool flipped) {
    if (!node || !text) return;
    // The designed size is kept from the first strike, so each word is fitted from it and not from
    // a size shrunk for an earlier word.
    if (designSize_ <= 0) designSize_ = text->fontSize;
    std::string word = LanguageSetting::GetString(KeyFor(flipped));
    if (auto* rect = text->GetComponent<ko::RectTransform>())
        text_fit::SetShrunk(*text, word, designSize_, rect->size().x);
    else
        text->text = word;
    text->color = flipped ? kFlipped : kMissed;
    node->SetActive(true);
    ko::Transform& t = node->transform();
    // A word still on show is cut off first, or its tween would go on scaling and then hide the
    // new one.
    pop_.Kill();
    t.SetLocalScale({0.4f, 0.4f, 1});
    ko::Ref<ko::GameObject> shown = node;
    ko::Ref<CardVerdict> self(this);
    pop_ =
        ko::tween::Scale(t, ko::Vector3::one(), 0.25f).SetEase(ko::Ease::OutQuad).OnComplete([self, shown] {
            if (!self || !shown) return;
            // The shrinking tween is stored in pop_ as well, so that a new strike can stop either
            // half of the chain.
            self->pop_ = ko::tween::Scale(shown->transform(), {0.01f, 0.01f, 1}, 0.2f)
                             .SetDelay(self->holdSeconds)
                             .SetEase(ko::Ease::InQuad)
                             .OnComplete([shown] {
                                 if (shown) shown->SetActive(false);
                             });
        });
}
