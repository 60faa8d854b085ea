/*
 * Builds the ring as one quad per segment, its corners at two neighbouring angles measured from +z
 * toward +x.
 */
#include "modes/scene_kit/flat_ring.h"

#include <cmath>

#include "platform/render/mesh.h"

namespace scene_kit {

ko::MeshPtr FlatRing(float inner, float outer, int segments, const std::string& name, bool twoSided) {
    ko::MeshBuilder b;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * ko::kPi * static_cast<float>(i) / static_cast<float>(segments);
        // The last segment ends at a full turn: with 4 segments, i = 3 gives a1 = 2 pi, which
        // closes the ring.
        float a1 = 2.0f * ko::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        ko::Vector3 i0{std::sin(a0) * inner, 0, std::cos(a0) * inner};
        ko::Vector3 i1{std::sin(a1) * inner, 0, std::cos(a1) * inner};
        ko::Vector3 o0{std::sin(a0) * outer, 0, std::cos(a0) * outer};
        ko::Vector3 o1{std::sin(a1) * outer, 0, std::cos(a1) * outer};
        b.AddQuad(i0, o0, o1, i1);
        // The same corners in reverse order, so this quad faces the other way.
        if (twoSided) b.AddQuad(i1, o1, o0, i0);
    }
    return b.Build(name);
}

}  // namespace scene_kit
