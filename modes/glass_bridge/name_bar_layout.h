#pragma once
// Keeps the name bars over the bridge readable: the crowd still waiting on the platform wears
// none (thirty names there would be a blur), and of the jumpers out on the glass the ones
// nearest the camera get theirs first, as long as it does not land on a name already shown.
// The local player's name always shows.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_search.h"
#include "ui/player_hud.h"

class NameBarLayout : public ko::Component {
public:
    float platformFrontZ = 8.8f;  // jumpers behind this line are still waiting
    int maxShown = 8;
    float maxDistance = 20;  // from the camera
    // The screen room a name takes, in pixels of a 540-wide screen.
    ko::Vector2 nameSize{130, 24};

    int shownCount() const { return shown_; }

    void LateUpdate() override;

private:
    int shown_ = 0;
    ko::SceneSearch<PlayerHud> bars_;
};
