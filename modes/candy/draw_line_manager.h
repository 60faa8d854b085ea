#pragma once
// The strokes the needle leaves on the candy: one thin line per press, a point per judged
// frame, just above the candy's surface.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"

class DrawLineManager : public ko::Component {
public:
    static inline DrawLineManager* Instance = nullptr;

    ko::ObjectTemplate target;  // a line template
    ko::Ref<ko::GameObject> drawLineParent;
    std::vector<ko::Ref<ko::GameObject>> drawLines;
    ko::Ref<ko::GameObject> clone;
    ko::Ref<ko::LineRenderer> line;
    int i = 0;
    ko::Vector3 lastPostion;

    void GetMouseButtonDown();
    void GetMouseButton(ko::Vector3 pos);
    void ClearDrawLines();

    void Awake() override;
    void OnDestroy() override;
};
