#include "platform/device/ad_playback.h"

#include "platform/device/ad_network.h"
#include "platform/device/ad_overlay.h"
#include "platform/render/render_system.h"

namespace ko {

namespace {

bool WindowOpen() {
    const RenderSystem* render = Engine::Current().FindSystem<RenderSystem>();
    return render != nullptr && render->hasWindow();
}

}  // namespace

void AdPlayback::OnInput() {
    AdNetwork::AdvanceShowing(Engine::Current().time.unscaledDeltaTime);
    // The overlay is made as soon as there is a window, not with the first ad: an ad shown by a
    // button that also changes the scene must cover the new scene's very first frame.
    if (!overlay_ && WindowOpen()) {
        overlay_ = &AdOverlay::Ensure();
        if (wordingSource_) overlay_->SetWordingSource(wordingSource_);
    }
}

void AdPlayback::SetWordingSource(std::function<AdWording()> source) {
    wordingSource_ = std::move(source);
    if (overlay_) overlay_->SetWordingSource(wordingSource_);
}

}  // namespace ko
