#pragma once
// The tug of war's content: its scene (two platforms over the water, the rope, the seats, the
// edge and water volumes, the camera on its rig, the HUD and the match simulator) and the
// templates of its two characters. The HUD's content must be registered on the same engine;
// this registers it when nobody has.
void RegisterTugWarContent();
