/*
 * Hands the engine the shell's pictures, the season director's template and the scene builders;
 * the builders are passed as functions, not called here.
 */
#include "content/shell/shell_content.h"

#include "content/shell/mode_pictures.h"
#include "content/shell/season_screens.h"
#include "platform/engine/engine.h"
#include "progression/season_mode_director.h"

void RegisterShellContent() {
    // Done first, so the question picture is registered before any season director is built and
    // loads it.
    shell_content::RegisterModePictures();
    ko::Resources::RegisterTemplate(SeasonModeDirector::kTemplatePath, shell_content::BuildSeasonDirector);
    ko::SceneManager::Register(shell_content::kBootScene, shell_content::BuildBootScene);
    // One home, whichever way the player arrives.
    ko::SceneManager::Register(shell_content::kHomeScene, shell_content::BuildHomeScene);
    ko::SceneManager::Register(shell_content::kHomeSceneFromMatch, shell_content::BuildHomeScene);
}
