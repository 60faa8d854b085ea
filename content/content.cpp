#include "content/content.h"

#include "content/hud/hud_content.h"
#include "content/red_light/red_light_content.h"
#include "content/sandbox/sandbox_scene.h"
#include "content/shell/shell_content.h"
#include "content/text_or_die/text_or_die_content.h"
#include "platform/audio/generated_sounds.h"
#include "progression/season_mode_director.h"

void RegisterContent() {
    ko::sounds::RegisterAll();
    RegisterHudContent();
    RegisterRedLightContent();
    RegisterSandboxScene();
    RegisterShellContent();
    RegisterTextOrDieContent();
}

std::string ModeSceneName(int mode) {
    // The quiz has no entry in the home's or the season's tables; only --mode reaches it.
    if (mode == static_cast<int>(GameMode::TextOrDie)) return "Mode12_TextOrDie";
    return std::string(SeasonModeDirector::SceneNameOf(static_cast<GameMode>(mode)));
}
