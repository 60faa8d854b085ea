#pragma once
// The app shell's scenes:
//   "Boot"       the loading bar (SceneLoader) and the app-wide singletons; it loads "MainScene";
//   "MainScene"  the home screen, reached from the boot scene;
//   "Main"       the same home screen, reached when a match returns home.
// The object names the home's buttons carry (for tests and bots) are in
// content/shell/home_driver.h.

// Registers the shell's scenes with the current engine.
void RegisterShellContent();

namespace shell_content {

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kHomeScene = "MainScene";
inline constexpr const char* kHomeSceneFromMatch = "Main";

void BuildBootScene();
// The app-wide controllers the boot scene creates (a run that skips the boot makes them too).
void CreateAppSingletons();
void BuildHomeScene();

}  // namespace shell_content
