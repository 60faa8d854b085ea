#pragma once
// The boss fight's content: its scene (the runway with its pick-up places, the end line, the
// arena with the boss, the camera and its viewpoints, the HUD and the match simulator) and
// the templates of the runner and the two pick-ups. Registers the HUD's content when nobody
// has.
void RegisterBossFightContent();
