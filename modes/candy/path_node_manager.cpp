/*
 * Joins the placed nodes into a closed line, skipping empty entries and adding the PathNodeLogic
 * marker where a node lacks it.
 */
#include "modes/candy/path_node_manager.h"

#include "modes/candy/path_node_logic.h"

void PathNodeManager::InitLineRenderer() {
    capVertices = 4;
    cornerVertices = 4;
    if (lineRenderer) lineRenderer->width = 0.2f;
}

void PathNodeManager::CreateLine() {
    if (pathNodes.size() < 2 || !lineRenderer) return;
    std::vector<ko::Vector3> points;
    for (auto& node : pathNodes) {
        if (!node) continue;
        if (!node->gameObject().GetComponent<PathNodeLogic>())
            node->gameObject().AddComponent<PathNodeLogic>();
        points.push_back(node->position());
    }
    if (points.empty()) return;
    // Repeating the first point closes the outline: four nodes give five points.
    points.push_back(points.front());
    lineRenderer->SetPositions(std::move(points));
}
