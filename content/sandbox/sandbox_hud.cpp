/*
 * Builds a canvas with one dark panel at the top and stacks a centred greeting in it for each
 * listed language. The texts are filled in once, here, by explicit language, so this code does not
 * tie them to the player's current language.
 */
#include "content/sandbox/sandbox_hud.h"

#include <string>

#include "core/localization/language_setting.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace sandbox {

using namespace ko;

namespace {

constexpr float kMargin = 48.0f;  // the safe margin of the portrait canvas
constexpr float kLineHeight = 84.0f;

// Anchors and pivot are all at the top centre, so y is the offset of the box's top edge and
// negative values move it down.
RectTransform& TopBox(GameObject& obj, float y, Vector2 size) {
    auto& rt = obj.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 1.0f};
    rt.pivot = {0.5f, 1.0f};
    rt.anchoredPosition = {0, y};
    rt.sizeDelta = size;
    return rt;
}

}  // namespace

GameObject& BuildSandboxHud() {
    GameObject& canvasObj = GameObject::Create("SandboxHud");
    canvasObj.AddComponent<Canvas>().sortingOrder = 10;

    const Localize languages[] = {Localize::English, Localize::Russian, Localize::Japanese, Localize::Korean};
    const float width = 1080.0f - 2 * kMargin;

    GameObject& panel = GameObject::Create("Panel", &canvasObj.transform());
    // Four lines of 84 plus 16 of padding above and below make 368. The 4 must match the number of
    // entries in languages.
    TopBox(panel, -kMargin, {width, kLineHeight * 4 + 32});
    auto& back = panel.AddComponent<Image>();
    back.sprite = Engine::Current().GetSystem<UiSystem>().roundedRectSprite();
    back.type = ImageType::Sliced;
    back.color = Color(0.08f, 0.09f, 0.14f, 0.85f);
    back.raycastTarget = false;

    // The lines start at -16, -100, -184 and -268. The last ends at -352, which leaves 16 above
    // the panel's bottom edge.
    float y = -16.0f;
    for (Localize language : languages) {
        GameObject& line =
            GameObject::Create("Hello_" + std::string(LocalizeName(language)), &panel.transform());
        // Each line is 48 narrower than the panel, which leaves 24 free on both sides.
        TopBox(line, y, {width - 48, kLineHeight});
        auto& text = line.AddComponent<Text>();
        text.text = LanguageSetting::GetString("Sandbox_Hello", language);
        text.fontSize = 56;
        text.bold = true;
        text.outline = true;
        text.wrap = false;
        text.alignment = TextAnchor::MiddleCenter;
        y -= kLineHeight;
    }
    return canvasObj;
}

}  // namespace sandbox
