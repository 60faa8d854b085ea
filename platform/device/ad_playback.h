#pragma once
// Runs the clock of the full-screen ad on screen: every frame it moves the ad on by the
// frame's real time, so an interstitial or a rewarded video ends after its duration even
// headless. Once the window exists it also shows the ads (platform/device/ad_overlay.h).
#include <functional>

#include "platform/device/ad_overlay.h"
#include "platform/engine/engine.h"

namespace ko {

class AdPlayback : public EngineSystem {
public:
    void OnInput() override;

    // What the ads say (platform/device/ad_overlay.h); kept for an overlay made later.
    void SetWordingSource(std::function<AdWording()> source);

private:
    Ref<AdOverlay> overlay_;
    std::function<AdWording()> wordingSource_;
};

}  // namespace ko
