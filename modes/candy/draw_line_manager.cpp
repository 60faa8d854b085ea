/*
 * Turns a press into a stroke: GetMouseButtonDown instantiates a line and makes it the current
 * one, and each GetMouseButton call appends a point to it. Both do nothing unless the game is
 * running, and points need a press first. The counter i belongs to the current stroke, while
 * drawLines keeps them all for ClearDrawLines.
 */
#include "modes/candy/draw_line_manager.h"

#include "core/game_util.h"
#include "modes/candy/candy_stage_logic.h"

void DrawLineManager::Awake() {
    Instance = this;
}

void DrawLineManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

namespace {

bool Running() {
    return CandyStageLogic::instance && CandyStageLogic::instance->gameState == GameState::GameRunning;
}

float SurfaceY() {
    auto* stage = CandyStageLogic::instance;
    return stage && stage->circleBackground ? stage->circleBackground->transform().position().y : 0.0f;
}

}  // namespace

void DrawLineManager::GetMouseButtonDown() {
    if (!Running()) return;
    ko::GameObject* obj = target.Instantiate(drawLineParent ? &drawLineParent->transform() : nullptr);
    if (!obj) return;
    ko::Vector3 at = CandyStageLogic::instance->circleBackground
                         ? CandyStageLogic::instance->circleBackground->transform().position()
                         : ko::Vector3::zero();
    obj->transform().SetPosition(at + ko::Vector3(0, GameUtil::DeltaY, 0));
    obj->transform().SetRotation(ko::Quaternion::identity());
    obj->transform().Rotate({90, 0, 0});
    clone = obj;
    drawLines.emplace_back(obj);
    line = obj->GetComponent<ko::LineRenderer>();
    if (line) {
        line->color = GameUtil::DrawColor;
        line->width = GameUtil::DrawLineWidth;
        // Starts empty, in step with i, so the first point goes to index 0.
        line->SetPositionCount(0);
    }
    i = 0;
}

void DrawLineManager::GetMouseButton(ko::Vector3 pos) {
    if (!Running() || !line) return;
    // Only x and z come from the caller; the height is the surface plus DeltaY, which keeps the
    // stroke from sinking into the candy.
    ko::Vector3 point{pos.x, SurfaceY() + GameUtil::DeltaY, pos.z};
    ++i;
    line->SetPositionCount(i);
    line->SetPosition(i - 1, point);
    lastPostion = point;
}

void DrawLineManager::ClearDrawLines() {
    for (auto& obj : drawLines)
        if (obj) ko::GameObject::Destroy(*obj);
    drawLines.clear();
    clone = nullptr;
    // A press still held adds nothing more until the next GetMouseButtonDown.
    line = nullptr;
}
