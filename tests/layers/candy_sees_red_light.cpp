// A probe of tests/layers/CMakeLists.txt: compiled with one library's include path, it must fail.
#include "modes/red_light/cross_road_stage_manager.h"
