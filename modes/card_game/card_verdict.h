#pragma once
// The word over the duel when the thrown card strikes: "Flipped!" in gold when the
// opponent's card turns over, "It didn't flip!" in red when it only shudders. It pops in with
// the strike, holds a moment and shrinks away before the next throw.
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

class CardVerdict : public ko::Component {
public:
    ko::Ref<ko::GameObject> node;
    ko::Ref<ko::Text> text;
    float holdSeconds = 1.2f;

    // The language key of the word for a strike that did or did not flip the card.
    static const char* KeyFor(bool flipped) { return flipped ? "Hud_Card_Flipped" : "Hud_Card_NotFlipped"; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnStrike(bool flipped);
    ko::Tween pop_;
    int designSize_ = 0;
};
