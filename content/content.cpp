/*
 * Registers the shared content, then that of each mode with a scene, and attaches bots through the
 * same table of modes.
 */
#include "content/content.h"

#include "content/hud/hud_content.h"
#include "content/sandbox/sandbox_scene.h"
#include "content/shell/shell_content.h"
#include "core/mode_table.h"
#include "platform/audio/generated_sounds.h"

void RegisterContent() {
    ko::sounds::RegisterAll();
    RegisterHudContent();
    RegisterSandboxScene();
    RegisterShellContent();
    for (const ModeRow& row : ModeTable::All())
        if (row.HasScene()) row.parts.registerContent();
}

bool AttachModeBot(const std::string& sceneName) {
    const ModeRow* row = ModeTable::FindScene(sceneName);
    // An unknown scene and a mode without a bot end alike: false, with nothing attached.
    if (!row || !row->HasBot()) return false;
    row->parts.attachBot();
    return true;
}
