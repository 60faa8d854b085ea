#pragma once
// The quiz mode's scene "Mode12_TextOrDie" and its character templates. Only `--mode 12`
// reaches the scene: the home and the season offer no entry for it.

inline constexpr const char* kTextOrDieSceneName = "Mode12_TextOrDie";

// Registers the scene, the two contestant templates and (when not there yet) the HUD's
// content with the current engine.
void RegisterTextOrDieContent();
