#pragma once
// The marble waiting for a swipe is part of what the HUD keeps clear of: the swipe hint and
// the panels move off it. A shot marble rolls where it likes, so its mark goes with the shot.
#include "modes/marble_kit/marble_stage_base.h"

// Marks the stage's loaded marble, and switches off the marks of the marbles already shot.
// Called with the mode's other play-area marks; nothing without a stage.
void MarkLoadedMarble(const MarbleStageBase* stage);
