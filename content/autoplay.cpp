#include "content/autoplay.h"

#include "modes/text_or_die/text_or_die_autoplay.h"

bool AttachAutoplay(const std::string& sceneName) {
    if (sceneName == "Mode12_TextOrDie") {
        AttachTextOrDieAutoplay();
        return true;
    }
    return false;
}
