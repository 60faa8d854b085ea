/*
 * Picks a bot by exact scene name and attaches it; a scene that matches neither name gets nothing
 * and returns false.
 */
#include "content/autoplay.h"

#include "content/red_light/red_light_content.h"
#include "modes/red_light/autoplay_red_light.h"
#include "modes/text_or_die/text_or_die_autoplay.h"

bool AttachAutoplay(const std::string& sceneName) {
    if (sceneName == kCrossRoadScene) {
        RedLightAutoplay::Attach();
        return true;
    }
    if (sceneName == "Mode12_TextOrDie") {
        AttachTextOrDieAutoplay();
        return true;
    }
    return false;
}
