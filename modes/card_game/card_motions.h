#pragma once
// The cards' motions: the spin in the air, the landing squash, the flip over when struck
// well and the shudder when not.
#include <memory>

#include "platform/anim/animator_controller.h"

namespace card_motions {

// "Rotate" and "Shock": the thrown card's.
std::shared_ptr<const ko::AnimatorController> ThrownCard();
// "Idle", "Shock_Succeed" and "Shock_Fail": the card on the floor's.
std::shared_ptr<const ko::AnimatorController> LyingCard();

}  // namespace card_motions
