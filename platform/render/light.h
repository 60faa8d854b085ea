#pragma once
// A light. The renderer lights the scene with the first enabled directional light; it shines
// along its transform's forward.
#include <cstdint>

#include "platform/engine/engine.h"

namespace ko {

enum class LightType : uint8_t { Directional = 1 };
enum class LightShadows : uint8_t { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.97f, 0.92f};
    float intensity = 0.85f;
    LightShadows shadows = LightShadows::Soft;  // drawn only at quality tiers with shadows

    Vector3 direction() const { return transform().forward(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ko
