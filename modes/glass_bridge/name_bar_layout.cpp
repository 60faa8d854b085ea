/*
 * Decides each frame, in LateUpdate, which name bars are active. One pass hides the bars that
 * cannot show and splits the rest into the player's own and the others. The own ones claim their
 * screen spots first, then the others are tried from nearest to farthest against the spots already
 * claimed.
 */
#include "modes/glass_bridge/name_bar_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "ui/player_hud.h"

namespace {

struct Candidate {
    PlayerHud* bar;
    float distance;
    ko::Vector2 screen;
};

}  // namespace

void NameBarLayout::LateUpdate() {
    if (ko::Application::drawsNothing()) return;  // which names show is only seen
    ko::Camera* camera = ko::Camera::main();
    if (!camera) return;
    // On a 1080-wide screen the scale is 2, so a name's room is 260 by 48 pixels and its centre
    // must lie between 130 and 950 across.
    float scale = static_cast<float>(ko::Screen::width()) / 540.0f;
    ko::Vector2 room = nameSize * scale;
    float width = static_cast<float>(ko::Screen::width());
    // A name half off the side of the screen reads as a glitch; it waits until it is in.
    auto InsideEdges = [&](float x) { return x > room.x / 2 && x < width - room.x / 2; };
    ko::Vector3 eye = camera->transform().position();
    const ko::ScreenProjection projection = camera->screenProjection();
    std::vector<Candidate> mine, others;
    for (PlayerHud* bar : bars_.All()) {
        if (!bar->target || !bar->target->gameObject().activeInHierarchy()) {
            bar->gameObject().SetActive(false);
            continue;
        }
        ko::Vector3 feet = bar->target->position();
        float distance = ko::Vector3::Distance(feet, eye);
        // Most of the crowd waits on the platform: no projection for a name that stays hidden.
        if (!bar->isMineHud && (feet.z <= platformFrontZ || distance >= maxDistance)) {
            bar->gameObject().SetActive(false);
            continue;
        }
        ko::Vector3 at = projection.WorldToScreenPoint(feet + bar->offset);
        Candidate c{bar, distance, {at.x, at.y}};
        // The own bar skips the depth and edge tests. For the others z must be positive, since a
        // point behind the camera can still project onto the screen.
        if (bar->isMineHud)
            mine.push_back(c);
        else if (at.z > 0 && InsideEdges(at.x))
            others.push_back(c);
        else
            bar->gameObject().SetActive(false);
    }
    std::sort(others.begin(), others.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<ko::Vector2> taken;
    for (const Candidate& c : mine) {
        c.bar->gameObject().SetActive(true);
        taken.push_back(c.screen);
    }
    shown_ = 0;
    for (const Candidate& c : others) {
        // Names clash only when too close on both axes: at 1080 wide, 200 pixels across and 30
        // down clash, 200 and 50 do not. The own name takes room but does not count towards
        // maxShown.
        bool clear = shown_ < maxShown;
        for (ko::Vector2 t : taken)
            if (std::fabs(t.x - c.screen.x) < room.x && std::fabs(t.y - c.screen.y) < room.y) clear = false;
        c.bar->gameObject().SetActive(clear);
        if (!clear) continue;
        taken.push_back(c.screen);
        ++shown_;
    }
}
