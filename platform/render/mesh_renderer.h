#pragma once
// A mesh on an object: the MeshFilter holds the shape, the MeshRenderer draws it with a
// material. Meshes and materials are shared by pointer.
#include "platform/engine/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace ko {

class MeshFilter : public Component {
public:
    MeshPtr mesh;
};

class MeshRenderer : public Component {
public:
    MaterialPtr material;
    bool castShadows = true;
    bool receiveShadows = true;  // and the material's own switch

    // The MeshFilter's mesh on the same object, or nullptr.
    const MeshPtr& mesh() const;
    // The mesh's bounds in world space (through the object's transform).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    mutable Ref<MeshFilter> filter_;
};

// Adds a MeshFilter and a MeshRenderer to `obj`.
MeshRenderer& AddMeshRenderer(GameObject& obj, MeshPtr mesh, MaterialPtr material);

// `local` through `m`: the axis-aligned box around the transformed box.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);

}  // namespace ko
