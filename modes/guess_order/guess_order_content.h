#pragma once
// The guess-the-order content: its scene (the lamp room, the console, the start button, the
// camera and its viewpoints, the HUD with the answering clock, the match simulator and the
// stage controller). The HUD's own content must be registered on the same engine.
void RegisterGuessOrderContent();
