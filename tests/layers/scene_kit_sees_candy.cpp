// A probe of tests/layers/CMakeLists.txt: compiled with one library's include path, it must fail.
#include "modes/candy/candy_stage_manager.h"
