/*
 * Each input step advances the ad clock before anything about the window is checked, and once an
 * overlay is held, later steps stop at the first test.
 */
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
    if (overlay_ || !WindowOpen()) return;
    if (AdNetwork::Showing() || AdNetwork::ShownBanner()) overlay_ = &AdOverlay::Ensure();
}

}  // namespace ko
