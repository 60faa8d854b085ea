#pragma once
// The mark over a replay in a window: that it is one, and how to leave it.
// Built into the scene being played, so it goes with it.
void ShowReplayBadge();
