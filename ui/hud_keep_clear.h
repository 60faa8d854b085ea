#pragma once
// What a mode's scene must keep in the player's sight, and the HUD pieces that give way to it.
//
// A mode marks its key objects (the doll, the candy, the hole, the boss, the other team) with
// a HudKeepClear: a box around the object in the object's own frame, the object's own
// rectangle when it is a widget, or a fixed part of the screen. The HUD's KeepClearPlacer moves its tip, its
// clock, its waiting panel and the season bar along their lanes, each to the nearest place off every marked
// area.
//
//   KeepClearMeshes(ko::GameObject::Find("Doll"));
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"

class HudKeepClear : public ko::Component {
public:
    // The box around the object, in its own frame (it turns and scales with it).
    ko::Vector3 center{0, 0, 0};
    ko::Vector3 size{1, 1, 1};
    // The box around every mesh under the object instead, as they stand each frame.
    bool fitMeshes = false;
    // A fixed part of the screen instead, in canvas units from the bottom-left corner.
    std::optional<ko::Rect> canvasArea;
    // HUD pieces (by object name) that belong over this area and may cover it: a fighter's own
    // health bar. Every other piece keeps off it.
    std::vector<std::string> mayCover;

    bool MayBeCoveredBy(const std::string& piece) const;

    // Where the area lies on the screen now, in pixels from the bottom left; nullopt while it
    // is out of view. `canvasScale` is screen pixels per canvas unit.
    std::optional<ko::Rect> ScreenRect(float canvasScale) const;
    // Every live area in view; or those of `marks`.
    static std::vector<ko::Rect> ScreenAreas(float canvasScale);
    static std::vector<ko::Rect> ScreenAreas(const std::vector<ko::Ref<HudKeepClear>>& marks,
                                             float canvasScale);
    // The same, each with its mark, so a piece can leave out the areas it may cover.
    struct Area {
        ko::Rect rect;
        const HudKeepClear* mark = nullptr;
    };
    static std::vector<Area> ScreenMarks(const std::vector<ko::Ref<HudKeepClear>>& marks, float canvasScale);
    static std::vector<ko::Rect> AreasOff(const std::vector<Area>& areas, const std::string& piece);
};

namespace keep_clear {

// Whether two rectangles share more than a sliver (touching edges do not count).
bool Overlap(const ko::Rect& a, const ko::Rect& b);

// The vertical shift nearest to 0 that takes `box` off every area while it stays between
// `low` and `high` (its lane's bottom and top edges); where no shift clears them all, the one
// that covers the least of them. A piece already moved by `current` stays there while that
// place is clear and its design place is not, so a view that shakes does not drag it along.
// All in the same units.
float Shift(const ko::Rect& box, const std::vector<ko::Rect>& areas, float low, float high,
            float current = 0);

}  // namespace keep_clear

// The HUD pieces that move off the marked areas. Each lane keeps its pieces' design places and
// moves them together, up or down, never beyond the lane's margins from the screen's edges.
class KeepClearPlacer : public ko::Component {
public:
    struct Lane {
        std::vector<ko::Ref<ko::RectTransform>> rects;  // moved together; the first one is measured
        float bottomMargin = 0;                         // canvas units from the bottom edge
        float topMargin = 0;                            // canvas units from the top edge
        // A piece that has nowhere to go (the chat feed) fades to this instead while it
        // covers an area; 1 moves it.
        float coveringAlpha = 1;
    };
    // How far a fading piece fades while it covers an area.
    static constexpr float kCoveringAlpha = 0.15f;
    std::vector<Lane> lanes;
    // Panels that stay where they are (the fight's health bars): while they show, the lanes'
    // pieces keep off them as they keep off each other.
    std::vector<ko::Ref<ko::RectTransform>> fixedPanels;

    // The screen rectangle of a piece at its place, whatever scale it pops with.
    static std::optional<ko::Rect> RestScreenRect(const ko::RectTransform& rect);
    // Places every lane now (the HUD does it every frame, after the cameras moved).
    void Place();

    void LateUpdate() override { Place(); }

private:
    static constexpr int kFramesBetweenMarks = 10;
    void MarkPlayArea();
    void AddSeasonBar();
    struct Design {
        ko::Ref<ko::RectTransform> rect;
        ko::Vector2 position;
        ko::Vector2 placedAt;
        bool faded = false;
        float alpha = 1;  // its canvas group's own alpha, while faded
        float fadedTo = 1;
    };
    static void Fade(std::vector<Design>& group, float coveringAlpha, bool covering);
    std::vector<std::vector<Design>> designs_;
    bool seasonBarAdded_ = false;
    int framesToMark_ = 0;
    std::vector<ko::Ref<HudKeepClear>> marks_;
};

// Marks `obj` with a box of `size` around `center` in its own frame, once: a second call on
// the same object changes nothing. Nothing for a missing object. Returns the mark.
HudKeepClear* KeepClear(ko::GameObject* obj, ko::Vector3 size, ko::Vector3 center = {0, 0, 0});
// The same, the box fitted around the object's meshes (a figure whose look may change).
HudKeepClear* KeepClearMeshes(ko::GameObject* obj);
