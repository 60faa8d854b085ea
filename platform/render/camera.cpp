/*
 * Maps points between world, viewport and screen space for a perspective camera, and lists the
 * enabled cameras. OnEnable and OnDisable keep the shared RenderRegistry list, which main() and
 * allCameras() read. Forward projection goes through a ScreenProjection built from the current
 * transform, lens and pixelRect(); the way back skips matrix inversion and scales by the tangent
 * of half the field of view, so both directions must clamp the lens alike.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_registry.h"
#include "platform/render/screen.h"

namespace ko {

namespace {
constexpr float kMinDepth = 1e-6f;
}

// Takes the first match in list order, so depth has no say when several cameras carry the tag.
Camera* Camera::main() {
    RenderRegistry* reg = RenderRegistry::Find();
    if (!reg) return nullptr;
    for (Camera* c : reg->cameras)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderRegistry* reg = RenderRegistry::Find();
    if (!reg) return {};
    // Sorts a copy, because main() depends on the registry's own order; cameras of equal depth
    // keep that order.
    std::vector<Camera*> out = reg->cameras;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().cameras, this);
}

void Camera::OnDisable() {
    if (RenderRegistry* reg = RenderRegistry::Find()) RenderRegistry::Remove(reg->cameras, this);
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Clamping the edges rather than the size cuts off what lies outside the screen: x -0.25 with
    // width 0.5 gives edges 0 and 0.25, so 200 pixels of 800.
    float x0 = mathf::Clamp01(rect.x), y0 = mathf::Clamp01(rect.y);
    float x1 = mathf::Clamp01(rect.x + rect.width), y1 = mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::Rotate(Quaternion::Inverse(transform().rotation())) *
           Matrix4x4::Translate(-transform().position());
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, so the projection has a depth range to divide by.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n * 1.001f);
    return Matrix4x4::Perspective(mathf::Clamp(fieldOfView, 0.01f, 179.0f), aspect(), n, f);
}

Vector3 ScreenProjection::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCamera.MultiplyPoint3x4(world);
    Vector4 clip = projection.Multiply({view.x, view.y, view.z, 1.0f});
    // clip.w is the view depth; dividing by a negative one mirrors the point, which is why
    // callers must look at z before trusting x and y.
    float w = std::fabs(clip.w) < kMinDepth ? (clip.w < 0 ? -kMinDepth : kMinDepth) : clip.w;
    // z is the unclamped view depth, so its sign still tells front from back.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 ScreenProjection::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    return {pixels.x + vp.x * pixels.width, pixels.y + vp.y * pixels.height, vp.z};
}

ScreenProjection Camera::screenProjection() const {
    return {worldToCameraMatrix(), projectionMatrix(), pixelRect()};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return screenProjection().WorldToViewportPoint(world);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return screenProjection().WorldToScreenPoint(world);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    // Must match the clamp in projectionMatrix(). At 90 degrees tanHalf is 1, so with aspect 2 the
    // viewport point (1, 0.5) at depth 10 becomes (20, 0, 10) in view space.
    float tanHalf = std::tan(mathf::Clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
    float d = vp.z;
    Vector3 view((vp.x * 2.0f - 1.0f) * d * tanHalf * aspect(), (vp.y * 2.0f - 1.0f) * d * tanHalf, d);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    // Both points lie on one line through the eye, one unit of depth apart, so their difference
    // points along the ray.
    Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    Vector3 farther = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1.0f});
    return {nearPoint, farther - nearPoint};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 vp = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({vp.x, vp.y});
}

}  // namespace ko
