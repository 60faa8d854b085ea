#pragma once
// Internal to the renderer: draws planned camera frames and the UI list with OpenGL 3.3 core
// into the window's back buffer (through an off-screen target when the tier scales or
// multisamples the scene). Needs a current context for its whole life.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/frame_plan.h"
#include "platform/render/gl_object.h"
#include "platform/render/letterbox.h"
#include "platform/render/quality_tiers.h"
#include "platform/render/render_settings.h"
#include "platform/render/ui_draw_list.h"

namespace ko::gl {

struct FrameCounters {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the driver refused a shader; nothing draws then.
    bool ok() const { return ok_; }

    // The game draws into `area` of a window of that size; the rest of the window is black.
    void BeginFrame(const ScreenArea& area, int windowWidth, int windowHeight, const QualityTier& tier);
    void DrawCamera(const CameraFrame& frame, const RenderSettings& settings);
    void DrawUi(const UiDrawList& list);
    // Finishes the frame in the back buffer and starts the rasteriser on it; the caller
    // swaps later.
    void EndFrame();
    // The finished frame still in the back buffer, rows bottom to top.
    bool ReadFrame(Texture& out) const;
    // Puts a texture on the rasteriser ahead of its first draw.
    void Upload(const TexturePtr& texture) { TextureFor(texture); }
    const FrameCounters& counters() const { return counters_; }

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> owner;
        uint64_t version = 0;
        Object vao, vbo, ibo;
        GLsizei indexCount = 0;
        bool checked = false;
        bool valid = false;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> owner;
        uint64_t version = 0;
        Object texture;
        int width = 0, height = 0;
        bool coverage = false;  // one channel
        bool repeat = false, nearest = false;
        bool mipmapped = false;  // its levels are made
    };
    struct MeshProgram {
        Object program;
        GLint viewProj = -1, cameraPos = -1, cameraForward = -1, lightDir = -1, lightColor = -1;
        GLint ambientSky = -1, ambientGround = -1, texST = -1, shadowMatrix = -1, shadowNormalOffset = -1;
        GLint shadowTexel = -1, fogColor = -1, fog = -1;
        uint64_t stamp = 0;  // the camera whose uniforms it holds
    };
    struct Target {
        Object fbo, color, depth;
        int width = 0, height = 0, samples = 0;
    };

    MeshEntry* MeshFor(const MeshPtr& mesh);
    GLuint TextureFor(const TexturePtr& texture);
    MeshProgram* ProgramFor(int flags);
    void EnsureTarget(Target& t, int w, int h, int samples);
    void EnsureShadowMap(int size);
    void UploadInstances(const std::vector<InstanceData>& instances);
    void BindInstances(uint32_t firstInstance);
    void DrawShadowMap(const CameraFrame& frame);
    void DrawBatches(const std::vector<MeshBatch>& batches, const CameraFrame& frame,
                     const RenderSettings& s);
    void DrawSky(const CameraFrame& frame, const RenderSettings& s);
    void DrawEffects(const CameraFrame& frame, const RenderSettings& s);
    void ResolveScene();
    void SweepCaches();
    void SetFilter(TextureEntry& e);

    bool ok_ = false;
    int maxSamples_ = 0;
    int width_ = 0, height_ = 0;  // the game's area
    int originX_ = 0, originY_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    bool useScene_ = false;
    bool resolved_ = false;
    bool errorReported_ = false;
    bool mipmaps_ = true;  // the tier samples tiled textures through mipmaps
    uint64_t cameraStamp_ = 0;
    uint64_t frameNumber_ = 0;
    FrameCounters counters_;

    Target scene_;  // scaled or multisampled 3D, when the tier asks for it
    Object shadowFbo_, shadowMap_;
    int shadowSize_ = 0;
    Matrix4x4 shadowMatrix_;
    float shadowTexel_ = 0;
    float shadowTexelWorld_ = 0;

    MeshProgram meshPrograms_[8];
    bool meshProgramTried_[8] = {};
    Object depthProgram_, skyProgram_, effectProgram_, uiProgram_;
    GLint depthViewProj_ = -1;
    GLint skyForward_ = -1, skyRight_ = -1, skyUp_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyGround_ = -1;
    GLint effectViewProj_ = -1, effectCameraPos_ = -1, effectCameraForward_ = -1, effectFogColor_ = -1,
          effectFog_ = -1;
    GLint uiScreen_ = -1, uiCoverage_ = -1;

    Object instanceVbo_;
    size_t instanceCapacity_ = 0;
    Object effectVao_, effectVbo_;
    size_t effectCapacity_ = 0;
    Object uiVao_, uiVbo_, uiIbo_;
    size_t uiVertexCapacity_ = 0, uiIndexCapacity_ = 0;
    Object emptyVao_;
    Object white_;

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
};

}  // namespace ko::gl
