#pragma once
// The built-in bots that play the local player through the real input path.
#include <string>

// Adds the bot of the scene's mode to the loaded scene; false when the mode has none.
bool AttachAutoplay(const std::string& sceneName);
