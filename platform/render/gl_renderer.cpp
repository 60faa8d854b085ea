/*
 * Draws planned camera frames and UI lists with OpenGL and keeps the GPU copies of meshes and
 * textures. A frame is expected to run BeginFrame, DrawCamera per camera, DrawUi and EndFrame,
 * with the GL context current. Cameras draw into an offscreen target when antialiasing or a
 * resolution scale asks for one, otherwise straight into the window; ResolveScene copies that
 * target across once, before the UI. MeshFor and TextureFor upload on first use or when a version
 * changes. Passes share GL state, so several rely on what the previous one left set.
 */
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/render/gl_shaders.h"

namespace ko::gl {

namespace {

// Eight floats and a packed colour make 36 bytes; the offsets 0, 12, 24 and 32 in MeshFor are
// written out by hand and must follow a change here.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint32_t rgba;
};
static_assert(sizeof(GpuVertex) == 36);
static_assert(sizeof(UiVertex) == 32, "the UI vertex is uploaded as it is");

// The bits index meshPrograms_, so three of them make eight shader variants; a new bit needs the
// array and the & 7 masks widened.
enum ProgramFlags { kUnlit = 1, kReceiveShadows = 2, kTextured = 4 };

// With a buffer bound, GL reads the pointer argument of attribute and index calls as a byte offset
// into it.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void Uniform(GLint loc, Vector3 v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
void Uniform(GLint loc, Color c) {
    glUniform3f(loc, c.r, c.g, c.b);
}
void Uniform(GLint loc, const Matrix4x4& m) {
    // No transpose, as the matrix is stored column by column, the way GL reads it.
    glUniformMatrix4fv(loc, 1, GL_FALSE, &m.m[0][0]);
}

// Grows a stream buffer when needed and orphans it, so the driver never waits on the last
// frame's draws.
void StreamData(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    // Half as much again is reserved, so 10000 bytes take 15000 and a slowly growing frame does
    // not resize each time; the capacity does not shrink.
    if (bytes > capacity) capacity = std::max<size_t>(bytes + bytes / 2, 4096);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// fog = clamp(depth * a + b, 0, most): a linear ramp from fogStart to its full density at fogEnd.
void FogUniforms(GLint colorLoc, GLint fogLoc, const RenderSettings& s) {
    Uniform(colorLoc, s.fogColor);
    float most = s.fog ? mathf::Clamp01(s.fogMaxDensity) : 0.0f;
    // With start 10, end 60 and density 0.8, a is 0.016 and b is -0.16, so depth 35 gets 0.4. With
    // fog off, most is zero and the whole ramp with it. The 1e-3 floor keeps equal start and end
    // from dividing by zero.
    float a = most / std::max(s.fogEnd - s.fogStart, 1e-3f);
    glUniform3f(fogLoc, a, -s.fogStart * a, most);
}

}  // namespace

// Needs a current GL context. If a program fails to build, ok_ stays false, the rest is left
// unmade, and DrawCamera and DrawUi return at once.
Renderer::Renderer() {
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    depthProgram_ = BuildProgram("depth", kDepthShader);
    skyProgram_ = BuildProgram("sky", kSkyShader);
    effectProgram_ = BuildProgram("effects", kEffectShader);
#ifdef KNOCKOUT_GLES
    // WebGL 2 has no texture swizzle, so here the shader is told through a uniform when a picture
    // is coverage.
    uiProgram_ = BuildProgram("ui", kUiShader, "#define COVERAGE_UNIFORM\n");
#else
    uiProgram_ = BuildProgram("ui", kUiShader);
#endif
    // Variant 0 is built now to find out whether the mesh shader compiles; the other variants wait
    // until a batch wants them.
    ok_ = depthProgram_ && skyProgram_ && effectProgram_ && uiProgram_ && ProgramFor(0) != nullptr;
    if (!ok_) return;

    depthViewProj_ = glGetUniformLocation(depthProgram_.id(), "uViewProj");
    GLuint sky = skyProgram_.id();
    skyForward_ = glGetUniformLocation(sky, "uForward");
    skyRight_ = glGetUniformLocation(sky, "uRight");
    skyUp_ = glGetUniformLocation(sky, "uUp");
    skyTop_ = glGetUniformLocation(sky, "uTop");
    skyHorizon_ = glGetUniformLocation(sky, "uHorizon");
    skyGround_ = glGetUniformLocation(sky, "uGround");
    GLuint fx = effectProgram_.id();
    effectViewProj_ = glGetUniformLocation(fx, "uViewProj");
    effectCameraPos_ = glGetUniformLocation(fx, "uCameraPos");
    effectCameraForward_ = glGetUniformLocation(fx, "uCameraForward");
    effectFogColor_ = glGetUniformLocation(fx, "uFogColor");
    effectFog_ = glGetUniformLocation(fx, "uFog");
    uiScreen_ = glGetUniformLocation(uiProgram_.id(), "uScreen");
    // Minus one when the shader lacks the uniform, which DrawUi takes as a sign to leave it alone.
    uiCoverage_ = glGetUniformLocation(uiProgram_.id(), "uCoverage");
    // glUniform calls act on the program in use, so it has to be made current first.
    glUseProgram(uiProgram_.id());
    glUniform1i(glGetUniformLocation(uiProgram_.id(), "uTexture"), 0);

    instanceVbo_ = Object::NewBuffer();
    // Desktop core profile refuses to draw without a vertex array bound, even for the sky, which
    // reads no attributes.
    emptyVao_ = Object::NewVertexArray();

    effectVao_ = Object::NewVertexArray();
    effectVbo_ = Object::NewBuffer();
    glBindVertexArray(effectVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_.id());
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), Offset(0));
    glEnableVertexAttribArray(kColor);
    // The colour follows the 12-byte position; GL_TRUE turns each byte from 0..255 into 0..1 for
    // the shader.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(EffectVertex), Offset(12));

    uiVao_ = Object::NewVertexArray();
    uiVbo_ = Object::NewBuffer();
    uiIbo_ = Object::NewBuffer();
    glBindVertexArray(uiVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_.id());
    // The index buffer binding is stored in the vertex array, so it has to happen while uiVao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_.id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // One white texel that TextureFor returns when there is no picture or its bytes do not fit its
    // size.
    white_ = Object::NewTexture();
    glBindTexture(GL_TEXTURE_2D, white_.id());
    const uint32_t pixel = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The game's frame is left-handed: outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
}

// The members delete their GL names here, so the context must still be current.
Renderer::~Renderer() = default;

// Builds a variant on first use and keeps it. A failed build is remembered too, so a broken
// variant is not compiled again for each batch; its batches are skipped.
Renderer::MeshProgram* Renderer::ProgramFor(int flags) {
    MeshProgram& p = meshPrograms_[flags & 7];
    if (p.program) return &p;
    if (meshProgramTried_[flags & 7]) return nullptr;
    meshProgramTried_[flags & 7] = true;
    std::string defines;
    if (flags & kUnlit) defines += "#define UNLIT\n";
    if (flags & kReceiveShadows) defines += "#define RECEIVE_SHADOWS\n";
    if (flags & kTextured) defines += "#define TEXTURED\n";
    p.program = BuildProgram("mesh", kMeshShader, defines);
    if (!p.program) return nullptr;
    GLuint id = p.program.id();
    p.viewProj = glGetUniformLocation(id, "uViewProj");
    p.cameraPos = glGetUniformLocation(id, "uCameraPos");
    p.cameraForward = glGetUniformLocation(id, "uCameraForward");
    p.lightDir = glGetUniformLocation(id, "uLightDir");
    p.lightColor = glGetUniformLocation(id, "uLightColor");
    p.ambientSky = glGetUniformLocation(id, "uAmbientSky");
    p.ambientGround = glGetUniformLocation(id, "uAmbientGround");
    p.texST = glGetUniformLocation(id, "uTexST");
    p.shadowMatrix = glGetUniformLocation(id, "uShadowMatrix");
    p.shadowNormalOffset = glGetUniformLocation(id, "uShadowNormalOffset");
    p.shadowTexel = glGetUniformLocation(id, "uShadowTexel");
    p.fogColor = glGetUniformLocation(id, "uFogColor");
    p.fog = glGetUniformLocation(id, "uFog");
    // Sampler units stick to the program, so they are set once: colour texture on unit 0, shadow
    // map on unit 1, as DrawCamera binds them. This changes the current program, which DrawBatches
    // sets again afterwards.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uMainTex"), 0);
    glUniform1i(glGetUniformLocation(id, "uShadowMap"), 1);
    return &p;
}

// --- resources -------------------------------------------------------------------------

Renderer::MeshEntry* Renderer::MeshFor(const MeshPtr& mesh) {
    // The cache is keyed by address and holds the mesh weakly, so it does not keep it alive; mesh
    // must not be null. Returns nullptr for a mesh that cannot be drawn.
    MeshEntry& e = meshes_[mesh.get()];
    if (e.owner.lock() != mesh) {  // new, or a freed mesh's address reused
        e = MeshEntry{};
        e.owner = mesh;
    }
    // A rejected mesh is remembered by version as well, so the warning appears once until the mesh
    // changes.
    if (e.checked && e.version == mesh->version) return e.valid ? &e : nullptr;
    e.checked = true;
    e.version = mesh->version;
    e.valid = false;
    const Mesh& m = *mesh;
    if (!m.IsValid() || m.indices.empty()) {
        Debug::LogWarning(
            Format("mesh '{0}' has indices or attributes that do not fit its {1} vertices; not drawn", m.name,
                   m.positions.size()));
        return nullptr;
    }
    std::vector<Vector3> computedNormals;
    const std::vector<Vector3>* normals = &m.normals;
    if (m.normals.empty()) {
        // The normals are computed on a scratch copy, because the caller's mesh is shared and
        // read-only here.
        Mesh copy;
        copy.positions = m.positions;
        copy.indices = m.indices;
        copy.RecalculateNormals();
        computedNormals = std::move(copy.normals);
        normals = &computedNormals;
    }
    std::vector<GpuVertex> verts(m.positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        GpuVertex& v = verts[i];
        const Vector3& p = m.positions[i];
        const Vector3& n = (*normals)[i];
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        Vector2 uv = m.uvs.empty() ? Vector2() : m.uvs[i];
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        v.rgba = m.colors.empty() ? 0xFFFFFFFFu : PackColor(m.colors[i]);
    }
    // Made once per entry. A new version refills the same buffers, and the attribute pointers stay
    // right because they name the buffer, not its storage.
    if (!e.vao) {
        e.vao = Object::NewVertexArray();
        e.vbo = Object::NewBuffer();
        e.ibo = Object::NewBuffer();
        glBindVertexArray(e.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo.id());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo.id());
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(0));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(12));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(24));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), Offset(32));
        // Four matrix columns and the instance colour step once per instance. Their pointers are
        // left to BindInstances, since the offset differs per batch.
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(kModel0 + i);
            glVertexAttribDivisor(kModel0 + i, 1);
        }
    }
    // The vertex array has to be bound before the index upload, because it decides which buffer
    // GL_ELEMENT_ARRAY_BUFFER refers to; otherwise another mesh's indices could be overwritten.
    glBindVertexArray(e.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    e.indexCount = static_cast<GLsizei>(m.indices.size());
    e.valid = true;
    return &e;
}

// Returns a texture name ready to bind. An upload binds the texture on whichever unit is active,
// so callers keep unit 0 active; otherwise it would displace the shadow map on unit 1.
GLuint Renderer::TextureFor(const TexturePtr& texture) {
    if (!texture) return white_.id();
    TextureEntry& e = textures_[texture.get()];
    if (e.owner.lock() != texture) {
        e = TextureEntry{};
        e.owner = texture;
    }
    if (e.texture && e.version == texture->version) return e.texture.id();
    Texture& t = *texture;
    // From here to ReleasePixels the pixels must be in memory; the early return above needs none.
    t.EnsurePixels();
    const auto bytesPerPixel = static_cast<size_t>(t.BytesPerPixel());
    // Negative sizes count as 0, since converting them to size_t would give a huge number.
    size_t expected = static_cast<size_t>(std::max(t.width, 0)) * static_cast<size_t>(std::max(t.height, 0)) *
                      bytesPerPixel;
    if (t.width <= 0 || t.height <= 0 || t.rgba.size() != expected) {
        if (e.version != t.version)
            Debug::LogWarning(Format("texture '{0}' has {1} bytes for {2}x{3}; drawn white", t.name,
                                     t.rgba.size(), t.width, t.height));
        e.version = t.version;
        // Dropping the old texture makes the next call come back through this check, and the
        // version stored above keeps the warning from repeating for the same version.
        e.texture.reset();
        return white_.id();
    }
    const bool fresh = !e.texture;
    if (fresh) e.texture = Object::NewTexture();
    e.version = t.version;
    std::optional<PixelRect> dirty = t.TakeDirty();
    const bool coverage = t.format == PixelFormat::Coverage;
    const GLenum format = coverage ? GL_RED : GL_RGBA;
    glBindTexture(GL_TEXTURE_2D, e.texture.id());
    // Rows of one-byte pixels need not end on a multiple of four: at the default alignment a row 5
    // wide would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!fresh && e.width == t.width && e.height == t.height && e.coverage == coverage) {
        // Only the part that changed: a new glyph is a few hundred bytes of a megabyte.
        PixelRect r = dirty.value_or(PixelRect{0, 0, t.width, t.height});
        if (r.w > 0 && r.h > 0) {
            // The source rows are the whole picture's width while r.w pixels are copied from each.
            // In a coverage picture 256 wide, a change at (16, 2) starts at byte 2 * 256 + 16 =
            // 528.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width);
            size_t first =
                (static_cast<size_t>(r.y) * static_cast<size_t>(t.width) + static_cast<size_t>(r.x)) *
                bytesPerPixel;
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, format, GL_UNSIGNED_BYTE,
                            t.rgba.data() + first);
            // Back to the default, or later uploads would step by this picture's width.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, t.width, t.height, 0, format,
                     GL_UNSIGNED_BYTE, t.rgba.data());
        e.width = t.width;
        e.height = t.height;
        e.coverage = coverage;
#ifndef KNOCKOUT_GLES
        // A coverage picture reads as white with its byte as alpha, wherever it is sampled.
        const GLint coverageSwizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        // Set for plain pictures too, as an entry's texture may have held coverage before and the
        // swizzle stays with the texture.
        const GLint plainSwizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverage ? coverageSwizzle : plainSwizzle);
#endif
    }
    e.repeat = t.repeat;
    e.nearest = t.filterNearest;
    e.mipmapped = false;  // the new pixels' levels are not made yet
    SetFilter(e);
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The rasteriser keeps its own copy; a generated picture need not keep a second.
    texture->ReleasePixels();
    return e.texture.id();
}

// Tiled textures get mipmaps when the tier wants them (they are seen at a slant far away); UI
// pictures never do. Expects the entry's texture bound.
void Renderer::SetFilter(TextureEntry& e) {
    bool mip = e.repeat && mipmaps_;
    // Levels are made once per upload; a mipmap filter without them would leave the texture
    // incomplete.
    if (mip && !e.mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        e.mipmapped = true;
    }
    GLint minFilter = e.nearest ? GL_NEAREST : GL_LINEAR;
    if (mip) minFilter = e.nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, e.nearest ? GL_NEAREST : GL_LINEAR);
}

// Erasing an entry deletes its GL objects. A stale entry does not mislead lookups before then, as
// they compare the owner and start afresh.
void Renderer::SweepCaches() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.owner.expired() ? meshes_.erase(it) : std::next(it);
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.owner.expired() ? textures_.erase(it) : std::next(it);
}

void Renderer::EnsureTarget(Target& t, int w, int h, int samples) {
    if (t.fbo && t.width == w && t.height == h && t.samples == samples) return;
    t = Target{};
    t.width = w;
    t.height = h;
    t.samples = samples;
    t.fbo = Object::NewFramebuffer();
    t.color = Object::NewRenderbuffer();
    t.depth = Object::NewRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, t.color.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth.id());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogWarning(Format("render target {0}x{1} ({2} samples) is incomplete", w, h, samples));
}

void Renderer::EnsureShadowMap(int size) {
    if (shadowMap_ && shadowSize_ == size) return;
    shadowSize_ = size;
    shadowMap_ = Object::NewTexture();
    glBindTexture(GL_TEXTURE_2D, shadowMap_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling then compares a reference depth with the stored one and returns the result, not the
    // depth itself; LEQUAL passes a surface no farther from the light than the map records.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowFbo_ = Object::NewFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.id(), 0);
#ifdef KNOCKOUT_GLES
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
#else
    // A depth-only framebuffer has no colour to write or read, and desktop GL calls it incomplete
    // unless both buffers are none.
    glDrawBuffer(GL_NONE);
#endif
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogWarning(Format("shadow map {0}x{0} is incomplete", size));
}

// --- the frame -------------------------------------------------------------------------

void Renderer::BeginFrame(const ScreenArea& area, int windowWidth, int windowHeight,
                          const QualityTier& tier) {
    counters_ = {};
    // At least one pixel, because DrawCamera divides by these and a target needs a size.
    width_ = std::max(1, area.width);
    height_ = std::max(1, area.height);
    originX_ = area.x;
    originY_ = area.y;
    windowWidth_ = std::max(width_, windowWidth);
    windowHeight_ = std::max(height_, windowHeight);
    int samples = std::min(tier.msaaSamples, maxSamples_);
    // Multisampling rules out scaling, since a multisample resolve needs source and destination of
    // equal size. Without it, 1280 pixels at scale 0.5 give a scene 640 wide.
    float scale = samples > 0 ? 1.0f : mathf::Clamp(tier.resolutionScale, 0.25f, 2.0f);
    sceneWidth_ = std::max(1, static_cast<int>(std::lround(width_ * scale)));
    sceneHeight_ = std::max(1, static_cast<int>(std::lround(height_ * scale)));
    // The offscreen target is skipped and freed when the scene matches the picture one to one.
    useScene_ = samples > 0 || sceneWidth_ != width_ || sceneHeight_ != height_;
    if (useScene_)
        EnsureTarget(scene_, sceneWidth_, sceneHeight_, samples);
    else
        scene_ = Target{};
    if (tier.shadows && tier.shadowMapSize > 0) EnsureShadowMap(tier.shadowMapSize);
    if (tier.mipmaps != mipmaps_) {  // a new tier: the tiled textures already up change filter
        mipmaps_ = tier.mipmaps;
        for (auto& [key, e] : textures_)
            if (e.texture && e.repeat) {
                glBindTexture(GL_TEXTURE_2D, e.texture.id());
                SetFilter(e);
            }
    }
    resolved_ = false;

    // The whole window first (the bars beside a letterboxed picture), then the scene target.
    glDisable(GL_SCISSOR_TEST);
    // Clears obey the scissor test and the write masks, so whatever an earlier draw left is undone
    // first.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
#ifdef KNOCKOUT_GLES
    glClearDepthf(1.0f);
#else
    glClearDepth(1.0);
#endif
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth_, windowHeight_);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, useScene_ ? scene_.fbo.id() : 0);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
    if (useScene_) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (++frameNumber_ % 300 == 0) SweepCaches();
}

void Renderer::UploadInstances(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_.id());
    StreamData(GL_ARRAY_BUFFER, instanceCapacity_, instances.data(), instances.size() * sizeof(InstanceData));
}

// Stands in for a base-instance draw, which GL 3.3 and ES 3.0 lack, by moving the attribute
// offsets. At 80 bytes per instance, firstInstance 3 starts at byte 240 and its colour at 304. The
// mesh's vertex array must be bound, as it records these pointers.
void Renderer::BindInstances(uint32_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_.id());
    size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kModel0 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + i * 16));
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(base + 64));
}

// Fills the shadow map and then works out shadowMatrix_ and the texel sizes that DrawBatches hands
// to receiving programs. It leaves its own framebuffer and viewport bound, so DrawCamera runs it
// before setting its own.
void Renderer::DrawShadowMap(const CameraFrame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.id());
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // every caster casts, open ones too
    // ES has no depth clamp: there, casters before the light's near plane cast nothing.
#ifndef KNOCKOUT_GLES
    glEnable(GL_DEPTH_CLAMP);  // casters between the light and the map's near plane
#endif
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, so lit surfaces do not shadow
    // themselves.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depthProgram_.id());
    Uniform(depthViewProj_, f.shadow.viewProjection);
    for (const MeshBatch& b : f.shadowCasters) {
        MeshEntry* m = MeshFor(b.mesh);
        if (!m) continue;
        glBindVertexArray(m->vao.id());
        BindInstances(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
        ++counters_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
#ifndef KNOCKOUT_GLES
    glDisable(GL_DEPTH_CLAMP);
#endif

    // From the light's clip space to texture space.
    Matrix4x4 bias = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    // Halving and adding 0.5 takes -1..1 to 0..1 on each axis, so -1 lands on 0 and 1 stays 1.
    shadowMatrix_ = bias * f.shadow.viewProjection;
    shadowTexel_ = 1.0f / static_cast<float>(shadowSize_);
    // The map's world half-width: the light's x row is scaled by 1 / half-width.
    const auto& m = f.shadow.viewProjection.m;
    float rowLength = std::sqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0] + m[2][0] * m[2][0]);
    float halfWidth = 1.0f / std::max(rowLength, 1e-6f);
    // A half-width of 20 and a 1024 map give 40 / 1024, about 0.039 world units per texel.
    shadowTexelWorld_ = 2.0f * halfWidth / static_cast<float>(shadowSize_);
}

void Renderer::DrawBatches(const std::vector<MeshBatch>& batches, const CameraFrame& f,
                           const RenderSettings& s) {
    int bound = -1;
    GLuint boundTexture = 0;
    // Expects clockwise front faces on entry and puts them back at the end.
    bool mirrored = false;
    for (const MeshBatch& b : batches) {
        MeshEntry* m = MeshFor(b.mesh);
        if (!m) continue;
        if (b.mirrored != mirrored) {
            mirrored = b.mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        const Material& mat = *b.material;
        int flags = (mat.unlit ? kUnlit : 0) | (b.receiveShadows && shadowMap_ ? kReceiveShadows : 0) |
                    (mat.mainTexture ? kTextured : 0);
        MeshProgram* p = ProgramFor(flags);
        if (!p) continue;
        if (flags != bound) {
            glUseProgram(p->program.id());
            bound = flags;
            // Uniforms stay with their program, so camera-wide ones are sent once per DrawCamera;
            // the transparent pass reuses what the opaque pass sent.
            if (p->stamp != cameraStamp_) {
                p->stamp = cameraStamp_;
                Uniform(p->viewProj, f.viewProjection);
                Uniform(p->cameraPos, f.position);
                Uniform(p->cameraForward, f.forward);
                Uniform(p->lightDir, f.light.direction.normalized());
                Uniform(p->lightColor, f.light.color);
                Uniform(p->ambientSky, s.ambientSky);
                Uniform(p->ambientGround, s.ambientGround);
                FogUniforms(p->fogColor, p->fog, s);
                if (flags & kReceiveShadows) {
                    Uniform(p->shadowMatrix, shadowMatrix_);
                    glUniform2f(p->shadowTexel, shadowTexel_, shadowTexel_);
                    // One and a half texels in world units, so the offset shrinks as the map gets
                    // finer.
                    glUniform1f(p->shadowNormalOffset, shadowTexelWorld_ * 1.5f);
                }
            }
        }
        if (flags & kTextured) {
            GLuint tex = TextureFor(mat.mainTexture);
            if (tex != boundTexture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, tex);
                boundTexture = tex;
            }
            // Sent per batch, as batches under one program can differ in tiling.
            glUniform4f(p->texST, mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x,
                        mat.mainTextureOffset.y);
        }
        glBindVertexArray(m->vao.id());
        BindInstances(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
        ++counters_.drawCalls;
        counters_.instances += static_cast<int>(b.instanceCount);
        counters_.triangles += m->indexCount / 3 * static_cast<int>(b.instanceCount);
    }
    if (mirrored) glFrontFace(GL_CW);
}

void Renderer::DrawSky(const CameraFrame& f, const RenderSettings& s) {
    glUseProgram(skyProgram_.id());
    Uniform(skyForward_, f.forward);
    // Scaled to the view's half extents at distance 1, so forward plus or minus both vectors
    // reaches the corners of the picture.
    Uniform(skyRight_, f.right * (f.tanHalfFov * f.aspect));
    Uniform(skyUp_, f.up * f.tanHalfFov);
    Uniform(skyTop_, s.skyTop);
    Uniform(skyHorizon_, s.skyHorizon);
    Uniform(skyGround_, s.skyGround);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);  // only where nothing was drawn
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_.id());
    // Three vertices with no vertex data behind them, so the shader has to place them itself.
    // Running after the opaque pass spares the pixels already covered.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counters_.drawCalls;
    // Culling and depth writes stay off; DrawCamera sets both for the transparent pass.
    glDepthFunc(GL_LESS);
}

void Renderer::DrawEffects(const CameraFrame& f, const RenderSettings& s) {
    if (f.effects.empty()) return;
    glUseProgram(effectProgram_.id());
    Uniform(effectViewProj_, f.viewProjection);
    Uniform(effectCameraPos_, f.position);
    Uniform(effectCameraForward_, f.forward);
    FogUniforms(effectFogColor_, effectFog_, s);
    glBindVertexArray(effectVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_.id());
    StreamData(GL_ARRAY_BUFFER, effectCapacity_, f.effects.data(), f.effects.size() * sizeof(EffectVertex));
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(f.effects.size()));
    ++counters_.drawCalls;
    counters_.triangles += static_cast<int>(f.effects.size() / 3);
}

void Renderer::DrawCamera(const CameraFrame& f, const RenderSettings& s) {
    if (!ok_) return;
    // A new stamp makes each mesh program take this camera's uniforms at its next use.
    ++cameraStamp_;
    UploadInstances(f.instances);
    bool shadows = f.shadow.enabled && shadowMap_;
    if (shadows) {
        DrawShadowMap(f);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.id());
        glActiveTexture(GL_TEXTURE0);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, useScene_ ? scene_.fbo.id() : 0);
    float sx = static_cast<float>(sceneWidth_) / static_cast<float>(width_);
    float sy = static_cast<float>(sceneHeight_) / static_cast<float>(height_);
    // Both edges are rounded, not the size, so cameras that share an edge meet without a gap. With
    // a scene at half size, x 320 becomes 160.
    auto x0 = static_cast<GLint>(std::lround(f.pixelRect.x * sx));
    auto y0 = static_cast<GLint>(std::lround(f.pixelRect.y * sy));
    auto x1 = static_cast<GLint>(std::lround((f.pixelRect.x + f.pixelRect.width) * sx));
    auto y1 = static_cast<GLint>(std::lround((f.pixelRect.y + f.pixelRect.height) * sy));
    if (x1 <= x0 || y1 <= y0) return;
    if (!useScene_) {
        // Straight into the window: inside the game's area of it.
        x0 += originX_;
        x1 += originX_;
        y0 += originY_;
        y1 += originY_;
    }
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    // glClear ignores the viewport; without the scissor a camera covering part of the screen would
    // wipe the others.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (f.clearFlags) {
        case CameraClearFlags::Skybox:
            glClearColor(s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(f.background.r, f.background.g, f.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Opaque first to fill the depth buffer, then the sky behind it, then what blends over both.
    DrawBatches(f.opaque, f, s);
    if (f.clearFlags == CameraClearFlags::Skybox) DrawSky(f, s);

    glEnable(GL_BLEND);
    // Colour blends by source alpha, while destination alpha gathers coverage as a + d * (1 - a).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces test depth but do not write it, so one does not hide another behind it.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    DrawBatches(f.transparent, f, s);
    DrawEffects(f, s);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// DrawUi and EndFrame both call this, and the flag makes the second call do nothing. Cameras have
// to be drawn before it, as later drawing into the scene target would not reach the window.
void Renderer::ResolveScene() {
    if (resolved_) return;
    resolved_ = true;
    if (!useScene_) return;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, originX_, originY_, originX_ + width_,
                      originY_ + height_, GL_COLOR_BUFFER_BIT, scene_.samples > 0 ? GL_NEAREST : GL_LINEAR);
}

void Renderer::DrawUi(const UiDrawList& list) {
    if (!ok_ || list.commands.empty() || list.vertices.empty() || list.indices.empty()) return;
    ResolveScene();
    // The UI is outside input to this renderer: refuse indices that point past the vertices
    // rather than hand them to the driver.
    const auto vertexCount = static_cast<uint32_t>(list.vertices.size());
    for (uint32_t i : list.indices)
        if (i >= vertexCount) {
            Debug::LogWarning(
                Format("UI draw list names vertex {0} of {1}; not drawn this frame", i, vertexCount));
            return;
        }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(originX_, originY_, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_.id());
    glUniform2f(uiScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glBindVertexArray(uiVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_.id());
    StreamData(GL_ARRAY_BUFFER, uiVertexCapacity_, list.vertices.data(),
               list.vertices.size() * sizeof(UiVertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_.id());
    StreamData(GL_ELEMENT_ARRAY_BUFFER, uiIndexCapacity_, list.indices.data(),
               list.indices.size() * sizeof(uint32_t));
    glActiveTexture(GL_TEXTURE0);
    GLuint bound = 0;
    bool coverageBound = false;
    // The uniform keeps last frame's value, so it is reset to match coverageBound.
    if (uiCoverage_ >= 0) glUniform1f(uiCoverage_, 0.0f);
    const auto indexCount = static_cast<uint32_t>(list.indices.size());
    for (const UiDrawCmd& cmd : list.commands) {
        if (cmd.firstIndex >= indexCount || cmd.indexCount == 0) continue;
        // Cut to what the list holds: with 90 indices, a command for 12 from 84 draws 6. The check
        // above keeps the subtraction from wrapping.
        uint32_t count = std::min(cmd.indexCount, indexCount - cmd.firstIndex);
        GLuint tex = TextureFor(cmd.texture);
        if (tex != bound) {
            glBindTexture(GL_TEXTURE_2D, tex);
            bound = tex;
            bool coverage = cmd.texture && cmd.texture->format == PixelFormat::Coverage;
            if (uiCoverage_ >= 0 && coverage != coverageBound) {  // no swizzles: the shader reads it
                glUniform1f(uiCoverage_, coverage ? 1.0f : 0.0f);
                coverageBound = coverage;
            }
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++counters_.drawCalls;
        counters_.triangles += static_cast<int>(count / 3);
    }
    glDisable(GL_BLEND);
}

void Renderer::EndFrame() {
    ResolveScene();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Start the rasteriser now; the swap comes at the next frame, after the game's update.
    glFlush();
    // One line is enough to point at a driver fault.
#ifdef KNOCKOUT_GLES
    // A browser answers glGetError only after a round trip to its GPU process: the first
    // frames are asked, which is where a refused call shows.
    if (errorReported_ || frameNumber_ > 120) return;
#endif
    // Reading the error also clears it; the first is logged and later ones stay silent.
    if (GLenum err = glGetError(); err != GL_NO_ERROR && !errorReported_) {
        errorReported_ = true;
        Debug::LogWarning(Format("OpenGL error 0x{0} during the frame", static_cast<unsigned>(err)));
    }
}

bool Renderer::ReadFrame(Texture& out) const {
    // The whole window, bars and all, as the player sees it.
    out.width = windowWidth_;
    out.height = windowHeight_;
    out.rgba.assign(static_cast<size_t>(windowWidth_) * static_cast<size_t>(windowHeight_) * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Must come before the buffers are swapped, after which the back buffer's contents are
    // undefined. Rows arrive bottom first.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth_, windowHeight_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the window is opaque
    out.Touch();
    return true;
}

}  // namespace ko::gl
