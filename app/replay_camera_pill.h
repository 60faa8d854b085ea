#pragma once
// The replay camera's switch on screen: "Camera: Player" or "Camera: Action", under the
// replay's badge. A tap on it switches the view (and is not a skip).
// Built into the scene being played, so it goes with it.
#include "app/replay_camera.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

class ReplayCameraPill : public ko::Component {
public:
    static ReplayCameraPill& Create();

    void Show(bool shown, ReplayCamera::View view);
    bool Contains(ko::Vector2 screen) const;

    ko::Ref<ko::GameObject> pill;
    ko::Ref<ko::Text> line;

private:
    bool shown_ = false;
    ReplayCamera::View view_ = ReplayCamera::View::Player;
    bool written_ = false;
};
