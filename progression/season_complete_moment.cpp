#include "progression/season_complete_moment.h"

#include "core/localization/label_local.h"
#include "core/localization/language_setting.h"
#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"

namespace {

const ko::Color kGold = ko::Color::Hex(0xFFC940);
const ko::Color kDone = ko::Color::Hex(0x46D36A);

ko::GameObject& Box(const char* name, ko::Transform& parent, ko::Vector2 position, ko::Vector2 size) {
    ko::GameObject& obj = ko::GameObject::Create(name, &parent);
    auto& rect = obj.AddComponent<ko::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return obj;
}

ko::Image& Fill(ko::GameObject& obj, const ko::SpritePtr& sprite, ko::Color color) {
    auto& image = obj.AddComponent<ko::Image>();
    image.sprite = sprite;
    image.type = ko::ImageType::Sliced;
    image.color = color;
    return image;
}

ko::Text& Words(ko::GameObject& obj, int fontSize, ko::Color color, const char* key = nullptr) {
    auto& text = obj.AddComponent<ko::Text>();
    text.fontSize = fontSize;
    text.alignment = ko::TextAnchor::MiddleCenter;
    text.bold = true;
    text.outline = true;
    text.color = color;
    text.raycastTarget = false;
    if (key) {
        auto& local = obj.AddComponent<LabelLocal>();
        local.key = key;
        local.label = &text;
        local.sortLabel = true;
    }
    return text;
}

}  // namespace

void SeasonCompleteMoment::Show(int finishedSeason) {
    if (seasonText)
        seasonText->text = ko::Format(LanguageSetting::GetString("Common_Season"), finishedSeason);
    gameObject().SetActive(true);
    gameObject().transform().SetAsLastSibling();  // over the showcase
    if (title) {
        ko::Transform& t = title->transform();
        ko::tween::KillTweensOf(t);
        t.SetLocalScale({0.3f, 0.3f, 1});
        ko::tween::Scale(t, ko::Vector3::one(), 0.45f).SetEase(ko::Ease::OutQuad);
    }
}

void SeasonCompleteMoment::Hide() {
    gameObject().SetActive(false);
}

bool SeasonCompleteMoment::IsShown() const {
    return gameObject().activeInHierarchy();
}

SeasonCompleteMoment& SeasonCompleteMoment::Build(ko::Transform& canvas) {
    auto& ui = ko::Engine::Current().GetSystem<ko::UiSystem>();
    const ko::SpritePtr& rounded = ui.roundedRectSprite();
    const ko::SpritePtr& circle = ui.circleSprite();

    ko::GameObject& panel = ko::GameObject::Create("SeasonComplete", &canvas);
    panel.AddComponent<ko::RectTransform>().Stretch();
    Fill(panel, nullptr, {0.04f, 0.05f, 0.08f, 1.0f}).raycastTarget = true;  // nothing behind takes a tap

    // A gold medal with a star of the six levels around it.
    ko::Transform& p = panel.transform();
    Fill(Box("Glow", p, {0, 430}, {560, 560}), circle, kGold.WithAlpha(0.25f));
    Fill(Box("Medal", p, {0, 430}, {340, 340}), circle, kGold);
    Words(Box("Six", p, {0, 430}, {300, 200}), 150, ko::Color::Hex(0x5A3B00)).text = "6/6";
    for (int i = 0; i < 6; ++i) {
        float x = (static_cast<float>(i) - 2.5f) * 120.0f;
        ko::GameObject& level = Box("Level", p, {x, 130}, {84, 84});
        Fill(level, circle, kDone);
        Words(Box("Number", level.transform(), {}, {84, 84}), 44, ko::Color::white()).text =
            std::to_string(i + 1);
    }
    auto& moment = panel.AddComponent<SeasonCompleteMoment>();
    ko::GameObject& title = Box("Title", p, {0, -40}, {1000, 170});
    Words(title, 110, kGold, "Season_Complete");
    moment.title = &title;
    moment.seasonText = &Words(Box("Season", p, {0, -190}, {900, 100}), 64, ko::Color::white());

    ko::GameObject& next = Box("NextSeasonButton", p, {0, -560}, {720, 160});
    Fill(next, rounded, {0.16f, 0.72f, 0.42f, 1.0f});
    Words(Box("Label", next.transform(), {}, {680, 140}), 58, ko::Color::white(), "Season_NextSeason");
    ko::Ref<SeasonCompleteMoment> self(&moment);
    next.AddComponent<ko::Button>().onClick.Connect([self] {
        if (self) self->Hide();
    });

    panel.SetActive(false);
    return moment;
}
