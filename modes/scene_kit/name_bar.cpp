/*
 * Instantiates the HUD's player template and sets its target and offset before StartInit; a
 * template without a PlayerHud also gives nullptr.
 */
#include "modes/scene_kit/name_bar.h"

namespace scene_kit {

PlayerHud* AttachNameBar(ko::Transform& target, ko::Vector3 offset, const std::string& name, bool isMine) {
    ko::GameObject* bar = ko::Resources::Instantiate(PlayerHud::kTemplatePath);
    if (!bar) return nullptr;
    auto* hud = bar->GetComponent<PlayerHud>();
    if (!hud) return nullptr;
    hud->target = &target;
    hud->offset = offset;
    hud->StartInit(name, isMine);
    return hud;
}

}  // namespace scene_kit
