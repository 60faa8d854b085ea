/*
 * Keeps one process-wide table of 32 layer names, built on first use, and takes its mutex for
 * every lookup and rename.
 */
#include "platform/engine/layers.h"

#include <mutex>

namespace ko {
namespace {

struct LayerNames {
    std::mutex mutex;
    std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

LayerNames& Names() {
    static LayerNames n;
    return n;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = Names();
    std::lock_guard lock(n.mutex);
    // Unnamed slots are skipped, so an empty name gives -1; if two layers share a name, the lower
    // number wins.
    for (int i = 0; i < 32; ++i)
        if (!n.names[static_cast<size_t>(i)].empty() && n.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    auto& n = Names();
    std::lock_guard lock(n.mutex);
    return n.names[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) return;
    auto& n = Names();
    std::lock_guard lock(n.mutex);
    n.names[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace ko
