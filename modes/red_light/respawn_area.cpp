/*
 * Draws its spawn points from this object's transform through the shared area helper.
 */
#include "modes/red_light/respawn_area.h"

#include "modes/red_light/area_point.h"

ko::Vector3 RespawnArea::GetRandomRespawnPoint() const {
    return red_light::RandomPointIn(transform());
}
