#pragma once
// The line that tells the player what to do now: start the round, watch the lamps, repeat
// them, or that the order was wrong. It follows the stage's phase and pops at every change.
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"

class GuessOrderPrompt : public ko::Component {
public:
    ko::Ref<ko::GameObject> node;  // the pill; hidden before the match and after a win
    ko::Ref<ko::Text> text;

    // The language key for the stage's phase now; empty when nothing is to be said.
    static std::string KeyNow();

    void Update() override;

private:
    std::string shownKey_;
};
