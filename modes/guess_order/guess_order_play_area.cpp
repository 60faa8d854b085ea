// What the HUD keeps clear of its tip, clock and season bar here: the three lamps and their
// buttons.
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::GuessOrder, [] {
    for (const char* name : {"Lamp1", "Lamp2", "Lamp3", "Button1", "Button2", "Button3"})
        KeepClearMeshes(ko::GameObject::Find(name));
});

}  // namespace
