#include "platform/device/haptic_mark.h"

#include "platform/device/haptics_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace ko {

namespace {

constexpr Color kMarkColor{1.0f, 0.55f, 0.20f, 0.9f};
constexpr float kSmallest = 48.0f;  // canvas units, for the weakest pulse
constexpr float kGrowth = 72.0f;    // added at full strength
constexpr float kCentre = 124.0f;   // from the corner: a 64-unit margin around the largest mark

}  // namespace

HapticMark& HapticMark::Ensure() {
    if (HapticMark* existing = GameObject::FindObjectOfType<HapticMark>(true)) return *existing;
    GameObject& root = GameObject::Create("HapticMark");
    GameObject::DontDestroyOnLoad(root);
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    return root.AddComponent<HapticMark>();
}

void HapticMark::Awake() {
    GameObject& obj = GameObject::Create("Pulse", &transform());
    auto& rect = obj.AddComponent<RectTransform>();
    // Centred on a fixed point in the corner, so it grows around it.
    rect.anchorMin = rect.anchorMax = {1.0f, 0.0f};
    rect.anchoredPosition = {-kCentre, kCentre};
    Image& dot = obj.AddComponent<Image>();
    dot.sprite = Engine::Current().GetSystem<UiSystem>().circleSprite();
    dot.color = kMarkColor;
    dot.raycastTarget = false;  // a mark, never in the way of a touch
    dot_ = &dot;
    LateUpdate();
}

void HapticMark::LateUpdate() {
    if (!dot_) return;
    std::optional<HapticPulse> pulse = Haptics::LastPulse();
    double age = pulse ? Time::unscaledTime() - pulse->time : 1e9;
    double life = pulse ? pulse->seconds + kLinger : 0.0;
    bool show = pulse && !pulse->onDevice && age >= 0 && age <= life;
    dot_->gameObject().SetActive(show);
    if (!show) return;
    float size = kSmallest + kGrowth * pulse->strength;
    dot_->GetComponent<RectTransform>()->sizeDelta = {size, size};
    Color c = kMarkColor;
    c.a *= static_cast<float>(1.0 - 0.6 * (age / life));
    dot_->color = c;
}

bool HapticMark::shown() const {
    return dot_ && dot_->gameObject().activeSelf();
}

}  // namespace ko
