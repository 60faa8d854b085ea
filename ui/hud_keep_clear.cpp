#include "ui/hud_keep_clear.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "platform/engine/application.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "progression/season_mode_director.h"

namespace {

// A piece that moves keeps this far from the area it gives way to.
constexpr float kGap = 12;

ko::Vector2 ScreenSize() {
    auto& ui = ko::Engine::Current().GetSystem<ko::UiSystem>();
    return {static_cast<float>(ui.screenWidth()), static_cast<float>(ui.screenHeight())};
}

std::optional<ko::Rect> Clip(float x0, float y0, float x1, float y1) {
    ko::Vector2 screen = ScreenSize();
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, screen.x);
    y1 = std::min(y1, screen.y);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return ko::Rect{x0, y0, x1 - x0, y1 - y0};
}

float OverlapArea(const ko::Rect& a, const ko::Rect& b) {
    float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

const ko::Canvas* CanvasOf(const ko::GameObject& obj) {
    for (const ko::Transform* t = &obj.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<ko::Canvas>()) return canvas;
    return nullptr;
}

}  // namespace

// --- the marked areas ------------------------------------------------------------------------

std::optional<ko::Rect> HudKeepClear::ScreenRect(float canvasScale) const {
    if (canvasArea) {
        const ko::Rect& a = *canvasArea;
        return Clip(a.x * canvasScale, a.y * canvasScale, (a.x + a.width) * canvasScale,
                    (a.y + a.height) * canvasScale);
    }
    if (const auto* widget = GetComponent<ko::RectTransform>()) {
        ko::Rect r = widget->screenRect();
        return Clip(r.x, r.y, r.x + r.width, r.y + r.height);
    }
    const ko::Camera* camera = ko::Camera::main();
    if (!camera) return std::nullopt;
    // The eight corners of each box in the world, from the object's frame or its meshes.
    std::vector<ko::Vector3> corners;
    auto addBox = [&corners](const ko::Matrix4x4* frame, ko::Vector3 c, ko::Vector3 half) {
        for (int corner = 0; corner < 8; ++corner) {
            ko::Vector3 p{c.x + ((corner & 1) ? half.x : -half.x), c.y + ((corner & 2) ? half.y : -half.y),
                          c.z + ((corner & 4) ? half.z : -half.z)};
            corners.push_back(frame ? frame->MultiplyPoint3x4(p) : p);
        }
    };
    if (fitMeshes) {
        for (const ko::MeshRenderer* mesh : gameObject().GetComponentsInChildren<ko::MeshRenderer>()) {
            if (!mesh->enabled()) continue;
            ko::Bounds b = mesh->bounds();
            addBox(nullptr, b.center, b.extents);
        }
    } else {
        ko::Matrix4x4 frame = transform().localToWorldMatrix();
        addBox(&frame, center, size * 0.5f);
    }
    // The camera's pixels are the window's; the HUD's may be another size (a headless run).
    // Its matrices once for all corners: each of the camera's own calls works them out anew.
    ko::Vector2 screen = ScreenSize();
    ko::Rect pixels = camera->pixelRect();
    ko::Vector2 toHud{pixels.width > 0 ? screen.x / pixels.width : 1.0f,
                      pixels.height > 0 ? screen.y / pixels.height : 1.0f};
    ko::Matrix4x4 toView = camera->worldToCameraMatrix();
    ko::Matrix4x4 projection = camera->projectionMatrix();
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    bool seen = false;
    for (const ko::Vector3& world : corners) {
        ko::Vector3 view = toView.MultiplyPoint3x4(world);
        if (view.z <= camera->nearClipPlane * 0.5f) continue;  // behind the camera
        ko::Vector4 clip = projection.Multiply({view.x, view.y, view.z, 1.0f});
        ko::Vector3 p{(pixels.x + (clip.x / clip.w + 1.0f) * 0.5f * pixels.width) * toHud.x,
                      (pixels.y + (clip.y / clip.w + 1.0f) * 0.5f * pixels.height) * toHud.y, view.z};
        seen = true;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (!seen) return std::nullopt;
    return Clip(x0, y0, x1, y1);
}

std::vector<ko::Rect> HudKeepClear::ScreenAreas(float canvasScale) {
    std::vector<ko::Ref<HudKeepClear>> marks;
    for (HudKeepClear* mark : ko::GameObject::FindObjectsOfType<HudKeepClear>()) marks.emplace_back(mark);
    return ScreenAreas(marks, canvasScale);
}

std::vector<ko::Rect> HudKeepClear::ScreenAreas(const std::vector<ko::Ref<HudKeepClear>>& marks,
                                                float canvasScale) {
    std::vector<ko::Rect> areas;
    for (const Area& area : ScreenMarks(marks, canvasScale)) areas.push_back(area.rect);
    return areas;
}

std::vector<HudKeepClear::Area> HudKeepClear::ScreenMarks(const std::vector<ko::Ref<HudKeepClear>>& marks,
                                                          float canvasScale) {
    std::vector<Area> areas;
    for (const auto& mark : marks) {
        if (!mark || !mark->enabled() || !mark->gameObject().activeInHierarchy()) continue;
        if (auto rect = mark->ScreenRect(canvasScale)) areas.push_back({*rect, mark.get()});
    }
    return areas;
}

std::vector<ko::Rect> HudKeepClear::AreasOff(const std::vector<Area>& areas, const std::string& piece) {
    std::vector<ko::Rect> off;
    for (const Area& area : areas)
        if (!area.mark || !area.mark->MayBeCoveredBy(piece)) off.push_back(area.rect);
    return off;
}

bool HudKeepClear::MayBeCoveredBy(const std::string& piece) const {
    return std::find(mayCover.begin(), mayCover.end(), piece) != mayCover.end();
}

HudKeepClear* KeepClear(ko::GameObject* obj, ko::Vector3 size, ko::Vector3 center) {
    if (!obj) return nullptr;
    if (auto* mark = obj->GetComponent<HudKeepClear>()) return mark;
    auto& mark = obj->AddComponent<HudKeepClear>();
    mark.size = size;
    mark.center = center;
    return &mark;
}

HudKeepClear* KeepClearMeshes(ko::GameObject* obj) {
    HudKeepClear* mark = KeepClear(obj, {0, 0, 0});
    if (mark) mark->fitMeshes = true;
    return mark;
}

// --- where a piece goes ----------------------------------------------------------------------

bool keep_clear::Overlap(const ko::Rect& a, const ko::Rect& b) {
    return OverlapArea(a, b) > 1.0f;
}

float keep_clear::Shift(const ko::Rect& box, const std::vector<ko::Rect>& areas, float low, float high,
                        float current) {
    auto clearAt = [&](float shift) {
        ko::Rect moved{box.x, box.y + shift, box.width, box.height};
        return std::none_of(areas.begin(), areas.end(), [&](const ko::Rect& a) { return Overlap(moved, a); });
    };
    if (current != 0 && !clearAt(0) && clearAt(current) && box.y + current >= low &&
        box.y + box.height + current <= high)
        return current;
    // The candidates: staying, and sitting just above or just below each area.
    std::vector<float> candidates{0};
    for (const ko::Rect& a : areas) {
        candidates.push_back(a.y + a.height + kGap - box.y);
        candidates.push_back(a.y - kGap - (box.y + box.height));
    }
    float lowest = low - box.y, highest = high - (box.y + box.height);
    float best = 0, bestCover = std::numeric_limits<float>::max();
    for (float shift : candidates) {
        // Within the lane; a piece already outside its lane may stay where it was designed.
        if (shift != 0 && (shift < lowest || shift > highest)) continue;
        ko::Rect moved{box.x, box.y + shift, box.width, box.height};
        float cover = 0;
        for (const ko::Rect& a : areas) cover += OverlapArea(moved, a);
        if (cover < bestCover - 1.0f ||
            (std::abs(cover - bestCover) <= 1.0f && std::abs(shift) < std::abs(best))) {
            best = shift;
            bestCover = cover;
        }
    }
    return best;
}

std::optional<ko::Rect> KeepClearPlacer::RestScreenRect(const ko::RectTransform& rect) {
    const ko::Canvas* canvas = CanvasOf(rect.gameObject());
    if (!canvas) return std::nullopt;
    float scale = canvas->scaleFactor();
    ko::UiFrame frame = rect.frame();
    // The pivot stays put while the piece pops in or out; its rest size is the canvas one.
    ko::Vector2 pivot = frame.ToScreen({0, 0});
    ko::Rect r = frame.rect;
    return ko::Rect{pivot.x + r.x * scale, pivot.y + r.y * scale, r.width * scale, r.height * scale};
}

void KeepClearPlacer::AddSeasonBar() {
    seasonBarAdded_ = true;
    SeasonModeDirector* director = SeasonModeDirector::Instance;
    if (!director || !director->seasonInfoHudUINode) return;
    Lane lane;
    lane.rects.emplace_back(director->seasonInfoHudUINode->GetComponent<ko::RectTransform>());
    if (director->bgMask) lane.rects.emplace_back(director->bgMask->GetComponent<ko::RectTransform>());
    lane.bottomMargin = 200;
    lane.topMargin = 48;
    lanes.insert(lanes.begin(), std::move(lane));  // placed first: the others make way for it
}

void KeepClearPlacer::MarkPlayArea() {
    // What the mode marks may appear during the match (the candy after the choice).
    if (framesToMark_-- > 0) return;
    framesToMark_ = kFramesBetweenMarks;
    if (FakePlayerManager::Instance) {
        const ModeRow* row = ModeTable::Find(FakePlayerManager::Instance->mode);
        if (row && row->markPlayArea) row->markPlayArea();
    }
    // Looked up with the marking, not every frame: a search of every component is dear.
    marks_.clear();
    for (HudKeepClear* mark : ko::GameObject::FindObjectsOfType<HudKeepClear>()) marks_.emplace_back(mark);
}

void KeepClearPlacer::Fade(std::vector<Design>& group, float coveringAlpha, bool covering) {
    for (Design& d : group) {
        auto* canvasGroup = d.rect ? d.rect->GetComponent<ko::CanvasGroup>() : nullptr;
        if (!canvasGroup) continue;
        if (covering && !d.faded) {
            d.faded = true;
            d.alpha = canvasGroup->alpha;
            d.fadedTo = canvasGroup->alpha = std::min(canvasGroup->alpha, coveringAlpha);
        } else if (!covering && d.faded) {
            d.faded = false;
            // Unless someone else set it since (the season hides the feed).
            if (canvasGroup->alpha == d.fadedTo) canvasGroup->alpha = d.alpha;
        }
    }
}

void KeepClearPlacer::Place() {
    // Where the HUD's pieces sit only shows; a run nobody watches keeps them where designed.
    if (ko::Application::drawsNothing()) return;
    if (!seasonBarAdded_) AddSeasonBar();
    MarkPlayArea();
    // Each piece's design place, taken when first placed (after the HUD's own start layout).
    while (designs_.size() < lanes.size()) {
        std::vector<Design> group;
        for (const auto& rect : lanes[designs_.size()].rects)
            if (rect) group.push_back({rect, rect->anchoredPosition, rect->anchoredPosition});
        designs_.push_back(std::move(group));
    }
    std::vector<HudKeepClear::Area> marked;
    std::vector<ko::Rect> placedPieces, movedOver;
    for (const auto& panel : fixedPanels)
        if (panel && panel->gameObject().activeInHierarchy())
            if (auto rect = RestScreenRect(*panel)) placedPieces.push_back(*rect);
    bool measured = false;
    for (size_t i = 0; i < lanes.size(); ++i) {
        std::vector<Design>& group = designs_[i];
        if (group.empty() || !group.front().rect) continue;
        ko::RectTransform& lead = *group.front().rect;
        // A hidden piece stays where it was last placed until it shows.
        if (!lead.gameObject().activeInHierarchy()) continue;
        // A piece moved by someone else since (the season's clock) has a new design place.
        for (Design& d : group)
            if (d.rect && d.rect->anchoredPosition != d.placedAt)
                d.position = d.placedAt = d.rect->anchoredPosition;
        const ko::Canvas* canvas = CanvasOf(lead.gameObject());
        if (!canvas) continue;
        float scale = canvas->scaleFactor();
        // Measured where it was designed: its frame now, less the shift it has.
        std::optional<ko::Rect> box = RestScreenRect(lead);
        if (box) box->y -= (lead.anchoredPosition.y - group.front().position.y) * scale;
        if (!box) continue;
        if (!measured) marked = HudKeepClear::ScreenMarks(marks_, scale);
        measured = true;
        std::vector<ko::Rect> areas = HudKeepClear::AreasOff(marked, lead.gameObject().name);
        if (lanes[i].coveringAlpha < 1) {
            // It also makes way for a piece that moved over it (the tip under the candy).
            auto over = [&](const ko::Rect& a) { return keep_clear::Overlap(*box, a); };
            bool covering = std::any_of(areas.begin(), areas.end(), over) ||
                            std::any_of(movedOver.begin(), movedOver.end(), over);
            Fade(group, lanes[i].coveringAlpha, covering);
            continue;
        }
        float height = ScreenSize().y;
        // Off the play, and off the pieces placed before it.
        std::vector<ko::Rect> avoid = areas;
        avoid.insert(avoid.end(), placedPieces.begin(), placedPieces.end());
        float current = (lead.anchoredPosition.y - group.front().position.y) * scale;
        float shift = keep_clear::Shift(*box, avoid, lanes[i].bottomMargin * scale,
                                        height - lanes[i].topMargin * scale, current);
        for (Design& d : group) {
            if (!d.rect) continue;
            d.placedAt = d.position + ko::Vector2{0, shift / scale};
            // Only a real move: a widget touched every frame is laid out again every frame.
            if (d.rect->anchoredPosition != d.placedAt) d.rect->anchoredPosition = d.placedAt;
        }
        ko::Rect now{box->x, box->y + shift, box->width, box->height};
        placedPieces.push_back(now);
        if (shift != 0) movedOver.push_back(now);
    }
}
