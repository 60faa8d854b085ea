/*
 * Draws x and z independently within half the area's size of its centre: centre x 10 and size 4
 * give 8 to 12.
 */
#include "modes/red_light/area_point.h"

namespace red_light {

ko::Vector3 RandomPointIn(const ko::Transform& area) {
    ko::Vector3 centre = area.position();
    ko::Vector3 size = area.lossyScale();
    float x = ko::Random::Range(centre.x - size.x / 2, centre.x + size.x / 2);
    float z = ko::Random::Range(centre.z - size.z / 2, centre.z + size.z / 2);
    return {x, centre.y + 0.5f, z};
}

}  // namespace red_light
