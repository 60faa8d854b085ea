/*
 * Defines the shared generator, seeded from the clock during static initialisation.
 */
#include "core/game_util.h"

GameRandom GameUtil::random{GameRandom::ClockSeed()};
