#pragma once
// Named layers (0..31) shared by physics (collision matrix, ray masks) and rendering
// (camera culling masks).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ko {

class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    // The layer's number, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Names a layer (content does this for its own layers).
    static void SetLayerName(int layer, std::string name);
    // Mask of the named layers; unknown names add nothing.
    template <typename... Names>
    static uint32_t GetMask(Names... names) {
        uint32_t mask = 0;
        for (std::string_view n : {std::string_view(names)...}) {
            int l = NameToLayer(n);
            if (l >= 0) mask |= 1u << l;
        }
        return mask;
    }
};

}  // namespace ko
