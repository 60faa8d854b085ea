#pragma once
// The quiz mode's scene and its character templates. Only `--mode 12`
// reaches the scene: the home and the season offer no entry for it.

// Registers the scene, the two contestant templates and (when not there yet) the HUD's
// content with the current engine.
void RegisterTextOrDieContent();
