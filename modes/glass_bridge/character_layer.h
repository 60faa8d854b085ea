#pragma once
// The layer the bridge's characters live on ("CharacterController"): the stage switches off
// contacts between its members, so jumpers pass through one another.
inline constexpr const char* kCharacterLayerName = "CharacterController";

// The layer's number, naming a free layer for it the first time.
int CharacterLayer();
