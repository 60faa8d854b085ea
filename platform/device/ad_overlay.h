#pragma once
// How the desktop ad network shows its ads in the window: a full-screen overlay for an
// interstitial or a rewarded video, with a countdown and a close control, and a strip at the
// bottom for a visible banner. It sits on a canvas of its own above every other one, survives
// scene loads and follows the network's state every frame. It is made as soon as the window
// exists; a run without a window has none.
#include <string>

#include "platform/engine/engine.h"

namespace ko {

class Text;

class AdOverlay : public Component {
public:
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 30000;

    // The overlay of the current engine, made when there is none.
    static AdOverlay& Ensure();

    // The countdown line for an ad with `remaining` seconds left.
    static std::string CountdownText(bool rewarded, float remaining);

    void Awake() override;
    void LateUpdate() override;

    bool fullScreenShown() const;
    bool bannerShown() const;

private:
    void Build();
    void Sync();

    Ref<GameObject> fullScreen_;
    Ref<GameObject> banner_;
    Ref<Text> kind_;
    Ref<Text> countdown_;
};

}  // namespace ko
