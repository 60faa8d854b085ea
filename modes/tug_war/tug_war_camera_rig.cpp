/*
 * Eases the rig along z only, toward a share of the rope's offset.
 */
#include "modes/tug_war/tug_war_camera_rig.h"

#include <algorithm>

#include "platform/engine/time.h"

void TugWarCameraRig::LateUpdate() {
    if (!rope) return;
    ko::Vector3 at = transform().position();
    float goal = rope->position().z * follow;
    // Counts only while focus hangs on the rope. Local z -15 adds -4; -20 is held at -6.
    if (focus && focus->parent() == rope.get())
        goal += std::clamp(focus->localPosition().z - focusFrom, -maxBack, 0.0f);
    float t = std::min(1.0f, ko::Time::deltaTime() * ease);
    transform().SetPosition({at.x, at.y, at.z + (goal - at.z) * t});
}
