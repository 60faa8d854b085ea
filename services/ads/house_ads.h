#pragma once
// The game's own promotions, which the desktop ad network shows where a phone would show a
// paid ad: the season mode and the modes to try, in the player's language.
#include "platform/device/ad_overlay.h"

// The wording in the current language; a key the table lacks keeps the overlay's own words.
ko::AdWording HouseAdWording();
