/*
 * Adds the keep-clear mark to the marble about to be shot and leaves it enabled on that marble
 * alone.
 */
#include "modes/marble_kit/loaded_marble_mark.h"

#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

void MarkLoadedMarble(const MarbleStageBase* stage) {
    if (!stage) return;
    ko::GameObject* loaded = stage->curMarble.get();
    if (loaded) KeepClearMeshes(loaded);
    // With no marble loaded the pointer is null, so the marks found on marbles are all switched
    // off.
    for (HudKeepClear* mark : ko::GameObject::FindObjectsOfType<HudKeepClear>())
        if (mark->gameObject().CompareTag("Marble")) mark->SetEnabled(&mark->gameObject() == loaded);
}
