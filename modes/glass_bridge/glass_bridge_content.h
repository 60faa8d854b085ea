#pragma once
// The glass bridge mode's content: its scene (the start platform with the waiting crowd, the
// bridge of eight rows along +z at height 10, the finish platform, the water below, the
// camera, the HUD with the jump buttons, the match simulator and the stage) and the
// templates of its panels, flashes, debris and characters.
//
// The HUD's own content (RegisterHudContent) must be registered on the same engine.

// Registers the scene and the templates "Prefab/Mode/CrossBridge/NormalBridgeItem",
// "TemperingBridgeItem", "BridgeLight", "BridgeDebris" and
// "Prefab/Character/Mode3CrossBridge/CrossBridgeCharacterAI". The scene claims
// "Prefab/Character/Character" (shared with red light) while it is loaded.
void RegisterGlassBridgeContent();
