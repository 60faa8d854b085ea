/*
 * Picks a random point within the area its own transform describes.
 */
#include "modes/red_light/end_point_area.h"

#include "modes/red_light/area_point.h"

ko::Vector3 EndPointArea::GetRandomEndPoint() const {
    return red_light::RandomPointIn(transform());
}
