/*
 * Turns the registry's renderers, lines and particles into the lists one camera's frame needs,
 * without touching a graphics API. Build() first fixes the camera basis, light and shadow volume,
 * then culls mesh renderers into opaque, transparent and caster items, sorts them and merges
 * neighbours with equal keys into instanced batches. The three batch lists index one shared
 * instances array, and items reach their model matrices through a slot in a scratch list kept
 * between frames. Lines and particles come last, as camera-facing triangles in the effects list.
 */
#include "platform/render/frame_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"

namespace ko {

namespace {

using Plane = Vector4;  // n.x, n.y, n.z, d: inside when dot(n, p) + d >= 0

// The six clip planes of a view-projection matrix: left, right, bottom, top, near, far.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
    // Matrices are indexed column first, so a row is gathered across the four columns.
    auto row = [&](int r) { return Vector4{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) {
        return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    // A point is in view when x, y and z lie between -w and w; each bound becomes row 3 plus or
    // minus another row. The planes are not normalised, which is enough for a sign test.
    return {add(r3, r0, 1),  add(r3, r0, -1), add(r3, r1, 1),
            add(r3, r1, -1), add(r3, r2, 1),  add(r3, r2, -1)};
}

bool BoxInside(const std::array<Plane, 6>& planes, const Bounds& b, bool skipNear) {
    for (size_t i = 0; i < planes.size(); ++i) {
        // Index 4 is the near plane. Shadow casters skip it, since one standing between the light
        // and the volume can still throw a shadow into it.
        if (skipNear && i == 4) continue;
        const Plane& p = planes[i];
        float dist = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // The farthest the box stretches along the plane normal. With plane (1, 0, 0, 5) and
        // extent 3, a centre at x -7 gives -2 + 3 and stays, while -9 gives -4 + 3 and is culled.
        // A box beyond a frustum corner can still pass, which costs a draw but loses nothing.
        float reach =
            std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
        if (dist + reach < 0) return false;
    }
    return true;
}

// Sort key of a batch: program variant, then texture and its placement, then mesh.
using BatchKey = std::tuple<int, const Texture*, float, float, float, float, const Mesh*>;

BatchKey KeyOf(const Material& m, bool receive, bool mirrored, const Mesh* mesh) {
    // A lit, shadow-receiving, textured, unmirrored item gets 2 + 4 = 6. Colour is left out of the
    // key because it travels per instance.
    int flags = (m.unlit ? 1 : 0) | (receive ? 2 : 0) | (m.mainTexture ? 4 : 0) | (mirrored ? 8 : 0);
    return {flags,
            m.mainTexture.get(),
            m.mainTextureScale.x,
            m.mainTextureScale.y,
            m.mainTextureOffset.x,
            m.mainTextureOffset.y,
            mesh};
}

// True when the model matrix turns space inside out (an odd number of negative scales).
bool Mirrors(const Matrix4x4& m) {
    const auto& a = m.m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[2][1] * a[1][2]) -
                a[1][0] * (a[0][1] * a[2][2] - a[2][1] * a[0][2]) +
                a[2][0] * (a[0][1] * a[1][2] - a[1][1] * a[0][2]);
    return det < 0.0f;
}

}  // namespace

// Holds plain pointers into the registry's renderers, so an item is meaningful only while Build()
// runs.
struct FrameItem {
    BatchKey key;
    const MeshRenderer* renderer;
    const MaterialPtr* material;
    bool receive;
    bool mirrored;
    float depth;
    uint32_t slot;  // into the frame's matrix scratch
};

namespace {
using Item = FrameItem;

const MaterialPtr& DefaultMaterial() {
    // One shared instance, so renderers without a material can batch together and the pointer kept
    // in their items stays valid.
    static const MaterialPtr fallback = Material::Create("Default", Color(0.8f, 0.8f, 0.8f));
    return fallback;
}

InstanceData MakeInstance(const Matrix4x4& model, Color c) {
    InstanceData d;
    std::copy(&model.m[0][0], &model.m[0][0] + 16, d.model);
    d.color[0] = c.r;
    d.color[1] = c.g;
    d.color[2] = c.b;
    d.color[3] = c.a;
    return d;
}

// Appends runs of equal keys as batches.
void EmitBatches(const std::vector<Item>& items, const std::vector<Matrix4x4>& models,
                 std::vector<InstanceData>& instances, std::vector<MeshBatch>& out) {
    for (size_t i = 0; i < items.size();) {
        size_t j = i;
        MeshBatch batch;
        batch.mesh = items[i].renderer->mesh();
        batch.material = *items[i].material;
        batch.receiveShadows = items[i].receive;
        batch.mirrored = items[i].mirrored;
        batch.firstInstance = static_cast<uint32_t>(instances.size());
        // Keys A, A, B yield two batches: two instances from offset 0 and one from offset 2,
        // counted from the array's size on entry.
        while (j < items.size() && items[j].key == items[i].key) {
            instances.push_back(MakeInstance(models[items[j].slot], (*items[j].material)->color));
            ++j;
        }
        batch.instanceCount = static_cast<uint32_t>(j - i);
        out.push_back(std::move(batch));
        i = j;
    }
}

ShadowView FitShadow(const CameraFrame& f, float nearPlane, float farPlane, const FrameOptions& o) {
    ShadowView s;
    float far = std::min(farPlane, o.shadowDistance);
    // No shadow view when the slice is empty or the map has no size; enabled stays false.
    if (far <= nearPlane || o.shadowMapSize <= 0) return s;
    // A sphere around the view slice keeps the map's size steady while the camera turns.
    Vector3 corners[8];
    Vector3 centre;
    int n = 0;
    for (float d : {nearPlane, far})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vector3 p = f.position + f.forward * d + f.right * (sx * d * f.tanHalfFov * f.aspect) +
                            f.up * (sy * d * f.tanHalfFov);
                corners[n++] = p;
                centre += p;
            }
    centre = centre / 8.0f;
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, centre));
    // Rounding up to whole units absorbs small float differences in the radius that would
    // otherwise alter the texel size from frame to frame.
    radius = std::ceil(radius);

    Vector3 dir = f.light.direction.normalized();
    // A light pointing almost straight up or down is nearly parallel to the up vector, which would
    // leave the rotation undefined, so forward takes its place.
    Quaternion rot =
        Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    Matrix4x4 lightView = Matrix4x4::Rotate(Quaternion::Inverse(rot));
    Vector3 c = lightView.MultiplyPoint3x4(centre);
    // Snapping to whole texels stops the shadow edges from crawling as the camera moves.
    float texel = 2.0f * radius / static_cast<float>(o.shadowMapSize);
    // With radius 20 and a 1024 map a texel is 0.0390625 units, so 1.0 snaps down to 25 texels,
    // about 0.977.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    constexpr float kCasterReach = 60.0f;  // casters up towards the light
    Matrix4x4 ortho = Matrix4x4::Orthographic(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                              c.z - radius - kCasterReach, c.z + radius);
    s.enabled = true;
    s.viewProjection = ortho * lightView;
    s.mapSize = o.shadowMapSize;
    return s;
}

void AddTriangle(std::vector<EffectVertex>& out, Vector3 a, Vector3 b, Vector3 c, uint32_t rgba) {
    out.push_back({a, rgba});
    out.push_back({b, rgba});
    out.push_back({c, rgba});
}

void BuildLines(const RenderRegistry& reg, const Camera& cam, CameraFrame& f) {
    for (const LineRenderer* line : reg.lines) {
        if (!cam.Renders(line->gameObject().layer) || line->positions.size() < 2 || line->width <= 0)
            continue;
        std::vector<Vector3> pts = line->WorldPositions();
        uint32_t rgba = PackColor(line->color);
        float half = line->width * 0.5f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector3 a = pts[i], b = pts[i + 1];
            Vector3 along = b - a;
            if (along.sqrMagnitude() < 1e-12f) continue;
            // Turned about its own axis to face the camera.
            Vector3 side = Vector3::Cross(along, f.position - (a + b) * 0.5f).normalized();
            // Seen end-on, the cross product vanishes and its normalised length is no longer 1;
            // the camera's right stands in.
            if (side.sqrMagnitude() < 0.5f) side = f.right;
            side *= half;
            AddTriangle(f.effects, a - side, a + side, b + side, rgba);
            AddTriangle(f.effects, a - side, b + side, b - side, rgba);
        }
    }
}

void BuildParticles(const RenderRegistry& reg, const Camera& cam, CameraFrame& f) {
    float nearPlane = cam.nearClipPlane;
    for (const ParticleBurst* burst : reg.particles) {
        if (!cam.Renders(burst->gameObject().layer)) continue;
        for (const Particle& p : burst->particles()) {
            if (Vector3::Dot(p.position - f.position, f.forward) < nearPlane) continue;
            Color col = p.CurrentColor();
            float size = p.CurrentSize();
            if (col.a <= 0.0f || size <= 0.0f) continue;
            uint32_t rgba = PackColor(col);
            float a = p.angle * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
            Vector3 r = (f.right * ca + f.up * sa) * (size * 0.5f);
            Vector3 u = (f.up * ca - f.right * sa) * (size * 0.5f);
            if (p.shape == ParticleShape::Triangle) {
                // Corners at (0, 1) and (plus or minus 0.87, -0.5) in half sizes: an equilateral
                // triangle inside the circle of the particle's size.
                AddTriangle(f.effects, p.position + u, p.position + r * 0.87f - u * 0.5f,
                            p.position - r * 0.87f - u * 0.5f, rgba);
            } else {
                AddTriangle(f.effects, p.position - r - u, p.position - r + u, p.position + r + u, rgba);
                AddTriangle(f.effects, p.position - r - u, p.position + r + u, p.position + r - u, rgba);
            }
        }
    }
}

}  // namespace

uint32_t PackColor(Color c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    auto b = [](float v) { return static_cast<uint32_t>(mathf::Clamp01(v) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void CameraFrame::Clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    effects.clear();
    // Build() overwrites the camera fields but sets the shadow only when it is wanted, so an old
    // one has to go here.
    shadow = {};
}

int CameraFrame::triangleCount() const {
    long long t = static_cast<long long>(effects.size() / 3);
    for (const auto* list : {&opaque, &transparent})
        for (const MeshBatch& b : *list)
            t += static_cast<long long>(b.mesh->triangleCount()) * b.instanceCount;
    return static_cast<int>(t);
}

int CameraFrame::drawCount() const {
    return static_cast<int>(opaque.size() + transparent.size() + shadowCasters.size()) +
           (effects.empty() ? 0 : 1);
}

// Defined here, where FrameItem is complete, as the vectors of it need.
FrameBuilder::FrameBuilder() = default;
FrameBuilder::~FrameBuilder() = default;

void FrameBuilder::Build(const RenderRegistry& reg, const Camera& cam, const FrameOptions& options,
                         CameraFrame& f) {
    f.Clear();
    f.pixelRect = cam.pixelRect();
    f.clearFlags = cam.clearFlags;
    f.background = cam.backgroundColor;
    Quaternion rot = options.eye ? options.eye->rotation : cam.transform().rotation();
    f.position = options.eye ? options.eye->position : cam.transform().position();
    // An eye override moves the view alone; field of view, aspect and rect still come from the
    // camera.
    f.view = options.eye ? Matrix4x4::Rotate(Quaternion::Inverse(rot)) * Matrix4x4::Translate(-f.position)
                         : cam.worldToCameraMatrix();
    f.projection = cam.projectionMatrix();
    f.viewProjection = f.projection * f.view;
    f.forward = rot * Vector3::forward();
    f.right = rot * Vector3::right();
    f.up = rot * Vector3::up();
    f.tanHalfFov = std::tan(mathf::Clamp(cam.fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
    f.aspect = cam.aspect();

    f.light = FrameLight{};
    for (const Light* light : reg.lights) {
        if (light->type != LightType::Directional) continue;
        Vector3 d = light->direction();
        f.light.direction = d;
        f.light.color = light->color * std::max(0.0f, light->intensity);
        f.light.castsShadows = light->shadows != LightShadows::None;
        // The first directional light in the registry is the frame's light; the rest are ignored.
        break;
    }
    // FitShadow reads the position, basis, tanHalfFov, aspect and light set above, so it has to
    // follow them.
    if (options.shadows && f.light.castsShadows)
        f.shadow = FitShadow(f, cam.nearClipPlane, cam.farClipPlane, options);

    auto viewPlanes = FrustumPlanes(f.viewProjection);
    // Meaningful only with a shadow view; the casts test checks enabled before it uses these
    // planes.
    auto lightPlanes = FrustumPlanes(f.shadow.viewProjection);

    auto& opaque = opaque_;
    auto& transparent = transparent_;
    auto& casters = casters_;
    auto& models = models_;
    opaque.clear();
    transparent.clear();
    casters.clear();
    models.clear();

    for (const MeshRenderer* r : reg.meshRenderers) {
        if (!cam.Renders(r->gameObject().layer)) continue;
        const MeshPtr& mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        const MaterialPtr& mat = r->material ? r->material : DefaultMaterial();
        Matrix4x4 model = r->transform().localToWorldMatrix();
        Bounds world = TransformBounds(model, mesh->bounds);
        // The two tests are separate because an object off screen can still cast into the view;
        // one that passes neither gets no matrix slot.
        bool seen = BoxInside(viewPlanes, world, false);
        bool casts =
            f.shadow.enabled && r->castShadows && !mat->transparent && BoxInside(lightPlanes, world, true);
        if (!seen && !casts) continue;
        auto slot = static_cast<uint32_t>(models.size());
        models.push_back(model);
        // Part of the batch key, so it is false wherever shadows cannot apply and batches are not
        // split for nothing.
        bool receive = r->receiveShadows && mat->receivesShadows() && f.shadow.enabled && !mat->unlit;
        if (seen) {
            float depth = Vector3::Dot(world.center - f.position, f.forward);
            bool mirrored = Mirrors(model);
            Item item{KeyOf(*mat, receive, mirrored, mesh.get()), r, &mat, receive, mirrored, depth, slot};
            (mat->transparent ? transparent : opaque).push_back(item);
        }
        // Depth needs no material, so casters are keyed by mesh alone and one batch may mix
        // materials.
        if (casts)
            casters.push_back({BatchKey{0, nullptr, 0, 0, 0, 0, mesh.get()}, r, &mat, false, false, 0, slot});
    }

    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    // Blending needs far to near, so the key cannot order this list; only neighbours that happen
    // to share a key merge. Equal depths keep registry order.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    std::sort(casters.begin(), casters.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    EmitBatches(opaque, models, f.instances, f.opaque);
    EmitBatches(transparent, models, f.instances, f.transparent);
    EmitBatches(casters, models, f.instances, f.shadowCasters);

    BuildLines(reg, cam, f);
    BuildParticles(reg, cam, f);
}

}  // namespace ko
