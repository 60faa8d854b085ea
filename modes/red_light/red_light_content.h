#pragma once
// The red light mode's content: its scene (a field along the x axis from
// the start line at x = -20 to the finish at x = +20, the guard doll at the far end, its guns,
// the follow camera, the HUD and the match simulator) and the templates of its runners and
// shot tracers.
//
// The HUD's own content (RegisterHudContent) must be registered on the same engine.

// Registers the scene and the templates "Prefab/Character/Character",
// "Prefab/Character/Mode2CrossRoad/PuppetCharacterAI" and "Prefab/Mode2CrossRoad/BulletLine".
void RegisterRedLightContent();
