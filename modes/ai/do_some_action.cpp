/*
 * Plays at most one animation, from the constructor; DoAction stays the base's empty one, so no
 * countdown is set.
 */
#include "modes/ai/do_some_action.h"

#include "modes/ai/ai_logic.h"

DoSomeAction::DoSomeAction(::AILogic* owner, float maxTime) : ActionModel(owner, maxTime) {
    if (AILogic && ko::Random::Range(0.0f, 1.0f) < DoSomeThingRate)
        AILogic->PlayAnimator(
            ActionNames[static_cast<size_t>(ko::Random::Range(0, static_cast<int>(ActionNames.size())))]);
}
