#include "modes/glass_bridge/character_layer.h"

#include "platform/engine/layers.h"

namespace {
constexpr int kFirstFreeLayer = 8;  // 0..7 are the engine's own
}

int CharacterLayer() {
    int layer = ko::LayerMask::NameToLayer(kCharacterLayerName);
    if (layer >= 0) return layer;
    for (int l = kFirstFreeLayer; l < 32; ++l) {
        if (!ko::LayerMask::LayerToName(l).empty()) continue;
        ko::LayerMask::SetLayerName(l, kCharacterLayerName);
        return l;
    }
    return 0;  // every layer taken: the characters stay on the default layer
}
