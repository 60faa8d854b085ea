// A probe of tests/layers/CMakeLists.txt: compiled with one library's include path, it must fail.
#include "platform/ui/text.h"
