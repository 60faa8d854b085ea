#pragma once
// Who is who on the lane: a "Theirs" tag over the enemy's marble once it lies at the wall,
// and a "Yours" tag over the player's farthest marble that has come to rest, so the result
// view shows one against the other. The tags ride on the mode's canvas, a little above each
// marble on the screen, and pop in when they first appear.
#include "modes/marble_wall/marble_wall_stage_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"

class MarbleTags : public ko::Component {
public:
    ko::Ref<MarbleWallStageManager> stage;
    ko::Ref<ko::RectTransform> yours, theirs;
    float lift = 0.32f;  // world units above the marble's middle

    // The player's marble the "Yours" tag belongs on: the farthest along the lane of those at
    // rest; none while every shot marble still rolls.
    ko::GameObject* YourBest() const;

    void LateUpdate() override;

private:
    void Place(ko::RectTransform& tag, const ko::GameObject* marble);
};
