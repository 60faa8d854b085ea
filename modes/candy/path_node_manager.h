#pragma once
// A layout tool: the nodes of a hand-placed outline joined into one closed line.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"

class PathNodeManager : public ko::Component {
public:
    ko::Ref<ko::LineRenderer> lineRenderer;
    std::vector<ko::Ref<ko::Transform>> pathNodes;
    int capVertices = 0, cornerVertices = 0;  // the line's rounding, as InitLineRenderer sets it

    void InitLineRenderer();
    void CreateLine();
};
