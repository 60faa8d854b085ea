#pragma once
// The secret-message content: its scene (the hall, the guard on its beat, the two talkers,
// the camera behind them, the HUD with the speech bubble, the match simulator and the stage
// controller). The HUD's own content must be registered on the same engine.
void RegisterSecretMessageContent();
