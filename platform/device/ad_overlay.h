#pragma once
// How the desktop ad network shows its ads in the window: a full-screen overlay for an
// interstitial or a rewarded video, with a countdown and a close control, and a strip at the
// bottom for a visible banner. It sits on a canvas of its own above every other one, survives
// scene loads and follows the network's state every frame. It is made as soon as the window
// exists; a run without a window has none.
#include <functional>
#include <string>

#include "platform/engine/engine.h"

namespace ko {

class Text;

// What the overlay's ads say. The desktop network has no advertisers of its own, so the game
// hands it its own promotions (house ads) in the player's language; without them the overlay
// says plainly that it is the desktop stand-in.
struct AdWording {
    std::string badge = "Ad";
    std::string headline = "Your ad here";
    std::string body = "A sample ad from the desktop ad network.";
    std::string interstitialLine = "Interstitial";
    std::string rewardedLine = "Rewarded video";
    std::string closesIn = "Closes in {0} s";  // {0}: whole seconds left
    std::string rewardIn = "Reward in {0} s";
    std::string close = "Close";
    std::string banner = "Ad - your banner here";
};

class AdOverlay : public Component {
public:
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 30000;

    // The overlay of the current engine, made when there is none.
    static AdOverlay& Ensure();

    // The countdown line for an ad with `remaining` seconds left.
    static std::string CountdownText(const AdWording& wording, bool rewarded, float remaining);

    // Asked again each time an ad comes on screen, so a change of language shows at the next ad.
    void SetWordingSource(std::function<AdWording()> source);

    void Awake() override;
    void LateUpdate() override;

    bool fullScreenShown() const;
    bool bannerShown() const;

private:
    void Build();
    void Sync();
    void ApplyWording();

    Ref<GameObject> fullScreen_;
    Ref<GameObject> banner_;
    Ref<Text> kind_;
    Ref<Text> countdown_;
    Ref<Text> badge_;
    Ref<Text> headline_;
    Ref<Text> body_;
    Ref<Text> close_;
    Ref<Text> bannerText_;
    std::function<AdWording()> wordingSource_;
    AdWording wording_;
    bool wasShowing_ = false;
    bool bannerWasShown_ = false;
};

}  // namespace ko
