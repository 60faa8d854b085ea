#pragma once
// A perspective camera. It looks along its transform's forward (+z) with +y up. Screen
// points are window pixels with (0, 0) at the bottom left; viewport points run from (0, 0)
// to (1, 1) over the camera's rect. In both, z is the depth in front of the camera along its
// forward axis: a point behind the camera has a negative z, whatever its x and y.
#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/layers.h"

namespace ko {

// A camera's world-to-screen mapping as it stands at one moment, for code that projects many
// points in a frame: Camera::WorldToScreenPoint composes the matrices again for each point.
struct ScreenProjection {
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    Rect pixels;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

enum class CameraClearFlags : uint8_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Every enabled camera on an active object, in drawing order (by depth, lowest first).
    static std::vector<Camera*> allCameras();

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw from the lowest depth to the highest
    uint32_t cullingMask = LayerMask::kEverything;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f};
    Rect rect{0, 0, 1, 1};  // the part of the screen it draws to, in viewport units

    bool Renders(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // View space: the camera's frame, +z forward. Scale on the camera's transform is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    ScreenProjection screenProjection() const;
    // The world point at depth `screen.z` in front of the camera under the screen point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToWorldPoint(Vector2 screen, float depth) const {
        return ScreenToWorldPoint({screen.x, screen.y, depth});
    }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2(screen.x, screen.y)); }
    Ray ViewportPointToRay(Vector2 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ko
