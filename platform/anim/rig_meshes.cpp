#include "platform/anim/rig_meshes.h"

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/primitives.h"

namespace ko::rigmeshes {

namespace {

// The mesh at `path` in the resources, built by `make` the first time.
template <typename F>
MeshPtr Shared(const std::string& path, F&& make) {
    if (MeshPtr m = Resources::Load<Mesh>(path)) return m;
    MeshPtr m = make();
    m->name = path;
    Resources::Register<Mesh>(path, m);
    return m;
}

void Offset(Mesh& m, Vector3 by) {
    for (Vector3& p : m.positions) p += by;
}

void Finish(Mesh& m) {
    m.RecalculateNormals();
    m.RecalculateBounds();
}

// Appends `b` to `a` (both flat meshes).
void Append(Mesh& a, const Mesh& b) {
    auto base = static_cast<uint32_t>(a.positions.size());
    a.positions.insert(a.positions.end(), b.positions.begin(), b.positions.end());
    a.uvs.insert(a.uvs.end(), b.uvs.begin(), b.uvs.end());
    for (uint32_t i : b.indices) a.indices.push_back(base + i);
}

}  // namespace

MeshPtr Body(float girth) {
    std::string path = std::fabs(girth - 1.0f) > 1e-3f
                           ? Format("Mesh/Humanoid/Body@{0}", static_cast<int>(std::lround(girth * 100)))
                           : std::string("Mesh/Humanoid/Body");
    return Shared(path, [girth] {
        constexpr float kRadius = 0.3f, kHeight = 0.86f;
        MeshPtr m = primitives::Capsule(kRadius, kHeight, 12, 3);
        // A bean rather than a pill: fuller low down, narrower at the shoulders, and a
        // little deeper at the front than at the back.
        for (Vector3& p : m->positions) {
            float u = (p.y + kHeight * 0.5f) / kHeight;  // 0 at the bottom, 1 at the top
            float w = girth * (1.08f - 0.14f * u);
            p.x *= w;
            p.z *= w * (p.z > 0 ? 1.0f : 0.92f);
        }
        Offset(*m, {0, kHeight * 0.5f - 0.03f, 0});
        Finish(*m);
        return m;
    });
}

MeshPtr Head() {
    return Shared("Mesh/Humanoid/Head", [] {
        MeshPtr m = primitives::Sphere(0.27f, 12, 8);
        Offset(*m, {0, 0.2f, 0});
        Finish(*m);
        return m;
    });
}

MeshPtr Eyes() {
    return Shared("Mesh/Humanoid/Eyes", [] {
        MeshPtr left = primitives::Sphere(0.045f, 6, 4);
        MeshPtr right = primitives::Sphere(0.045f, 6, 4);
        // Slightly tall ovals read as friendly eyes.
        for (Mesh* e : {left.get(), right.get()})
            for (Vector3& p : e->positions) p.y *= 1.3f;
        Offset(*left, {-0.095f, 0.23f, 0.235f});
        Offset(*right, {0.095f, 0.23f, 0.235f});
        auto m = std::make_shared<Mesh>();
        Append(*m, *left);
        Append(*m, *right);
        Finish(*m);
        return m;
    });
}

MeshPtr Arm() {
    return Shared("Mesh/Humanoid/Arm", [] {
        MeshPtr m = primitives::Capsule(0.085f, 0.42f, 8, 2);
        Offset(*m, {0, -0.15f, 0});
        Finish(*m);
        return m;
    });
}

MeshPtr Leg() {
    return Shared("Mesh/Humanoid/Leg", [] {
        MeshPtr m = primitives::Capsule(0.105f, 0.46f, 8, 2);
        Offset(*m, {0, -0.13f, 0});
        Finish(*m);
        return m;
    });
}

}  // namespace ko::rigmeshes
