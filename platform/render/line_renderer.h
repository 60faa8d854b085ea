#pragma once
// A polyline drawn as a flat ribbon that turns to face the camera (shot tracers, aim lines).
// Unlit; the colour's alpha blends.
#include <vector>

#include "platform/engine/engine.h"

namespace ko {

class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;  // world points, or the object's local points
    float width = 0.1f;
    Color color = Color::white();
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 p);  // out of range: ignored
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ko
