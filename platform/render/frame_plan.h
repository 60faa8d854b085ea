#pragma once
// What one camera draws in a frame, worked out without a graphics API so that the null
// renderer and the tests see the same decisions as the window: which renderers pass the
// culling mask and the view, how they batch (same mesh and same material state → one
// instanced draw, colours per instance), the shadow caster set and the camera-facing
// geometry of lines and particles.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_registry.h"

namespace ko {

struct InstanceData {
    float model[16];  // column-major local-to-world
    float color[4];
};
static_assert(sizeof(InstanceData) == 80);

struct MeshBatch {
    MeshPtr mesh;
    MaterialPtr material;  // the first renderer's: its texture and flags stand for the batch
    bool receiveShadows = true;
    bool mirrored = false;  // a negative scale turns the winding: front faces wind the other way
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

// Unlit, alpha-blended triangles (lines, particles).
struct EffectVertex {
    Vector3 position;
    uint32_t rgba;  // bytes r, g, b, a in memory order
};
static_assert(sizeof(EffectVertex) == 16);

struct FrameLight {
    Vector3 direction{0.35f, -0.8f, 0.45f};  // the way the light travels
    Color color{0.9f, 0.88f, 0.85f};         // colour times intensity
    bool castsShadows = false;
};

struct ShadowView {
    bool enabled = false;
    Matrix4x4 viewProjection;  // world to the light's clip space
    int mapSize = 0;
};

// Where a camera is drawn from when that is not where its transform stands.
struct ViewEye {
    Vector3 position;
    Quaternion rotation;
};

struct FrameOptions {
    bool shadows = false;
    float shadowDistance = 40.0f;
    int shadowMapSize = 1024;
    std::optional<ViewEye> eye;  // draws the camera from here; its transform stays as it is
};

struct CameraFrame {
    Rect pixelRect;  // screen pixels
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    Matrix4x4 view, projection, viewProjection;
    Vector3 position, forward, right, up;
    float tanHalfFov = 0.5f;
    float aspect = 1.0f;
    FrameLight light;
    ShadowView shadow;

    std::vector<InstanceData> instances;
    std::vector<MeshBatch> opaque;         // grouped by material state, then mesh
    std::vector<MeshBatch> transparent;    // far to near
    std::vector<MeshBatch> shadowCasters;  // by mesh, depth only
    std::vector<EffectVertex> effects;     // three per triangle

    void Clear();
    int triangleCount() const;
    int drawCount() const;
};

struct FrameItem;

// Keeps its working lists between frames so that a warm frame allocates nothing.
class FrameBuilder {
public:
    FrameBuilder();
    ~FrameBuilder();
    FrameBuilder(const FrameBuilder&) = delete;
    FrameBuilder& operator=(const FrameBuilder&) = delete;

    // Fills `out` (its storage is reused too).
    void Build(const RenderRegistry& registry, const Camera& camera, const FrameOptions& options,
               CameraFrame& out);

private:
    std::vector<FrameItem> opaque_, transparent_, casters_;
    std::vector<Matrix4x4> models_;
};

uint32_t PackColor(Color c);

}  // namespace ko
