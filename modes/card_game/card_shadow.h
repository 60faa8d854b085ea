#pragma once
// A soft square shadow under the player's card while it hangs and falls, on whatever lies
// below (the opponent's card or the rug): it grounds the card in the air and shows where it
// will strike, darkening and tightening as the card comes down.
#include "platform/engine/engine.h"

class CardShadow : public ko::Component {
public:
    ko::Ref<ko::Transform> card;  // the card whose shadow this is
    float groundY = 0;            // where the shadow lies
    float fullHeight = 2.0f;      // height above the ground at which the shadow is faintest

    void LateUpdate() override;
};
