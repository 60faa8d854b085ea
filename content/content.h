#pragma once
// Everything a level designer would place: registers every scene and object template of
// the game with the current engine, and the generated sounds.
#include <string>

void RegisterContent();

// The scene that plays game mode `mode` (1-10, 12); empty for a mode without one.
std::string ModeSceneName(int mode);
