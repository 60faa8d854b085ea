#include "content/autoplay.h"

bool AttachAutoplay(const std::string& sceneName) {
    (void)sceneName;
    return false;
}
