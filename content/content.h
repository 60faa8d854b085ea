#pragma once
// Everything a level designer would place: registers the shared scenes and object templates
// (boot, home, HUD, sandbox), the generated sounds, and the content of every mode in the
// table of modes, with the current engine.
#include <string>

void RegisterContent();

// Adds the built-in bot of the mode whose scene just loaded; false when it has none.
bool AttachModeBot(const std::string& sceneName);
