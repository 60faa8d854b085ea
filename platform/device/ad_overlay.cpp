/*
 * Draws the ad network's state on a canvas of its own. Ensure makes the root object, Awake builds
 * both boxes once beneath it, and from then on Sync polls AdNetwork every LateUpdate and switches
 * the full-screen box or the banner on or off. Nothing here keeps time or decides when an ad ends:
 * the close button just tells the network, and the next Sync hides the box. Wording is pulled from
 * the source into wording_, which fills the fixed labels at once and serves the kind and countdown
 * lines in each Sync.
 */
#include "platform/device/ad_overlay.h"

#include <cmath>

#include "platform/device/ad_network.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"

namespace ko {

namespace {

// At alpha 0.96 a trace of the game still shows through the shade.
constexpr Color kShade{0.04f, 0.05f, 0.08f, 0.96f};
constexpr Color kCreative{0.99f, 0.80f, 0.27f, 1.0f};
constexpr Color kCreativeInk{0.16f, 0.10f, 0.05f, 1.0f};
constexpr Color kBannerColor{0.96f, 0.97f, 1.0f, 1.0f};
constexpr Color kBannerInk{0.20f, 0.24f, 0.32f, 1.0f};

// Anchors and pivot share one point, so sizeDelta is the box's real size and position is the
// offset of that same point. With anchor {1, 1} and position {-48, -48} the box's top right corner
// sits 48 units in from the parent's top right corner.
RectTransform& Box(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& obj = GameObject::Create(name, &parent.transform());
    auto& rect = obj.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A null sprite leaves a plain coloured rectangle. With a sprite the image is sliced, so rounded
// corners keep their shape at any panel size.
Image& Panel(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
             Color color, const SpritePtr& sprite) {
    Image& image = Box(parent, name, anchor, position, size).gameObject().AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    if (sprite) image.type = ImageType::Sliced;
    return image;
}

Text& Label(GameObject& parent, const char* name, const std::string& text, Vector2 anchor, Vector2 position,
            Vector2 size, int fontSize, Color color) {
    Text& label = Box(parent, name, anchor, position, size).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = true;
    return label;
}

}  // namespace

AdOverlay& AdOverlay::Ensure() {
    // Looked up rather than kept in a static, so the answer belongs to the current engine and
    // repeated calls give the same overlay.
    if (AdOverlay* existing = GameObject::FindObjectOfType<AdOverlay>(true)) return *existing;
    GameObject& root = GameObject::Create("AdOverlay");
    GameObject::DontDestroyOnLoad(root);
    // The canvas goes on before the overlay, so it is already there when Awake builds the boxes
    // under this object.
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    return root.AddComponent<AdOverlay>();
}

std::string AdOverlay::CountdownText(const AdWording& wording, bool rewarded, float remaining) {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time is left. A negative
    // remainder counts as 0.
    int seconds = static_cast<int>(std::ceil(std::max(0.0f, remaining)));
    return Format(rewarded ? wording.rewardIn : wording.closesIn, seconds);
}

void AdOverlay::SetWordingSource(std::function<AdWording()> source) {
    wordingSource_ = std::move(source);
    ApplyWording();
}

// The labels are tested because SetWordingSource may come before Build has made them; Build calls
// this again at its end. Without a source the defaults of AdWording apply. The kind and countdown
// lines are missing here since they depend on the ad shown, so Sync writes them.
void AdOverlay::ApplyWording() {
    wording_ = wordingSource_ ? wordingSource_() : AdWording{};
    if (badge_) badge_->text = wording_.badge;
    if (headline_) headline_->text = wording_.headline;
    if (body_) body_->text = wording_.body;
    if (close_) close_->text = wording_.close;
    if (bannerText_) bannerText_->text = wording_.banner;
}

void AdOverlay::Awake() {
    Build();
}

void AdOverlay::Build() {
    UiSystem& ui = Engine::Current().GetSystem<UiSystem>();
    const SpritePtr& rounded = ui.roundedRectSprite();

    // The full-screen ad: a shade that takes every touch, the creative, the countdown and
    // the close control.
    Image& shade = Panel(gameObject(), "FullScreenAd", {0.5f, 0.5f}, {}, {}, kShade, nullptr);
    // Stretching replaces the zero size passed above, so the shade fills the whole canvas.
    shade.GetComponent<RectTransform>()->Stretch();
    GameObject& full = shade.gameObject();
    fullScreen_ = &full;

    Image& creative = Panel(full, "Creative", {0.5f, 0.5f}, {0, -40}, {880, 1180}, kCreative, rounded);
    headline_ =
        &Label(creative.gameObject(), "Headline", "", {0.5f, 0.5f}, {0, 300}, {800, 160}, 96, kCreativeInk);
    body_ = &Label(creative.gameObject(), "Body", "", {0.5f, 0.5f}, {0, 40}, {760, 240}, 48, kCreativeInk);
    kind_ = &Label(creative.gameObject(), "Kind", "", {0.5f, 0.5f}, {0, -300}, {760, 90}, 44, kCreativeInk);

    Panel(full, "AdBadge", {0.0f, 1.0f}, {48, -64}, {120, 72}, kPanelColor, rounded);
    badge_ = &Label(full, "AdBadgeText", "", {0.0f, 1.0f}, {48, -64}, {120, 72}, 40, Color::white());
    countdown_ = &Label(full, "Countdown", "", {0.5f, 1.0f}, {0, -64}, {600, 96}, 48, Color::white());
    countdown_->outline = true;

    Image& closeButton = Panel(full, "Close", {1.0f, 1.0f}, {-48, -48}, {200, 104}, kPanelColor, rounded);
    // The handler captures nothing and leaves the overlay's own state alone, so it holds no
    // pointer that could outlive the overlay.
    closeButton.gameObject().AddComponent<Button>().onClick.Connect([] { AdNetwork::CloseShowing(); });
    close_ =
        &Label(closeButton.gameObject(), "CloseText", "", {0.5f, 0.5f}, {}, {200, 104}, 44, Color::white());

    // The banner: 320 x 50 points at the bottom centre (three canvas units a point).
    Image& banner = Panel(gameObject(), "Banner", {0.5f, 0.0f}, {0, 0}, {960, 150}, kBannerColor, nullptr);
    bannerText_ = &Label(banner.gameObject(), "BannerText", "", {0.5f, 0.5f}, {}, {900, 150}, 44, kBannerInk);
    banner_ = &banner.gameObject();

    // The labels were made with empty text, so the wording must go in first. Sync then puts both
    // boxes in the network's present state without waiting for the first LateUpdate.
    ApplyWording();
    Sync();
}

void AdOverlay::LateUpdate() {
    Sync();
}

void AdOverlay::Sync() {
    std::optional<ShownAd> shown = AdNetwork::Showing();
    // A full-screen ad hides the banner. When that ad ends the banner counts as newly shown, so
    // its wording is asked for again.
    bool bannerShown = !shown && AdNetwork::ShownBanner().has_value();
    // The wording is asked for when an ad comes up, not every frame.
    if ((shown && !wasShowing_) || (bannerShown && !bannerWasShown_)) ApplyWording();
    // Stored after the comparison above, which needs the values of the previous Sync to see an ad
    // come up.
    wasShowing_ = shown.has_value();
    bannerWasShown_ = bannerShown;
    if (fullScreen_) fullScreen_->SetActive(shown.has_value());
    if (banner_) banner_->SetActive(bannerShown);
    if (!shown) return;
    bool rewarded = shown->format == AdFormat::RewardedVideo;
    if (kind_) kind_->text = rewarded ? wording_.rewardedLine : wording_.interstitialLine;
    if (countdown_) countdown_->text = CountdownText(wording_, rewarded, shown->remaining());
}

// False as well before Build has made the box.
bool AdOverlay::fullScreenShown() const {
    return fullScreen_ && fullScreen_->activeSelf();
}

bool AdOverlay::bannerShown() const {
    return banner_ && banner_->activeSelf();
}

}  // namespace ko
