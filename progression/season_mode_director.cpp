#include "progression/season_mode_director.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/event_center.h"
#include "core/localization/label_local.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"
#include "progression/main_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr int kShowcaseSortingOrder = 10;
constexpr int kHiddenSortingOrder = -1;
constexpr float kFlipSeconds = 0.2f;

void SetActive(const ko::Ref<ko::GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

void SetText(const ko::Ref<ko::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// --- the built-in object ---------------------------------------------------------------

const ko::Color kLevelButtonColor{0.16f, 0.72f, 0.42f, 1.0f};

struct Box {
    ko::Vector2 anchorMin, anchorMax, pivot, position, size;
};

ko::GameObject& Widget(const char* name, ko::Transform& parent, const Box& box) {
    ko::GameObject& obj = ko::GameObject::Create(name, &parent);
    auto& rect = obj.AddComponent<ko::RectTransform>();
    rect.anchorMin = box.anchorMin;
    rect.anchorMax = box.anchorMax;
    rect.pivot = box.pivot;
    rect.anchoredPosition = box.position;
    rect.sizeDelta = box.size;
    return obj;
}

Box Centered(ko::Vector2 position, ko::Vector2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

ko::Image& Panel(ko::GameObject& obj, const ko::SpritePtr& sprite, ko::Color color) {
    auto& image = obj.AddComponent<ko::Image>();
    image.sprite = sprite;
    image.type = ko::ImageType::Sliced;
    image.color = color;
    return image;
}

ko::Text& Label(ko::GameObject& obj, int fontSize, ko::TextAnchor alignment, bool bold = false) {
    auto& text = obj.AddComponent<ko::Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.bold = bold;
    text.outline = true;
    return text;
}

ko::Text& LocalLabel(ko::GameObject& obj, const char* key, int fontSize, ko::TextAnchor alignment) {
    ko::Text& text = Label(obj, fontSize, alignment, true);
    auto& local = obj.AddComponent<LabelLocal>();
    local.key = key;
    local.label = &text;
    return text;
}

ko::Button& LevelButton(const char* name, ko::Transform& parent, const ko::SpritePtr& sprite,
                        const char* key) {
    ko::GameObject& obj = Widget(name, parent, Centered({0, -640}, {640, 150}));
    Panel(obj, sprite, kLevelButtonColor);
    auto& button = obj.AddComponent<ko::Button>();
    ko::GameObject& caption = Widget("Label", obj.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    LocalLabel(caption, key, 60, ko::TextAnchor::MiddleCenter).raycastTarget = false;
    return button;
}

// The showcase offers the reveal first and the start of the level once the logos turned.
class ShowcaseButtons : public ko::Component {
public:
    ko::Ref<ko::GameObject> reveal;
    ko::Ref<ko::GameObject> start;
    ko::Ref<ko::GameObject> faceDown;  // the cards shown until the reveal
    void OnEnable() override {
        SetActive(reveal, true);
        SetActive(start, false);
        SetActive(faceDown, true);
    }
    void Revealed() {
        SetActive(reveal, false);
        SetActive(start, true);
        SetActive(faceDown, false);
    }
};

}  // namespace

// --- season flow ---------------------------------------------------------------------------

void SeasonModeDirector::EnterSeasonMode() {
    if (Instance) return;
    if (ko::Resources::Template(kTemplatePath)) {
        ko::Resources::Instantiate(kTemplatePath);
    } else {
        CreateDefaultObject(nullptr);
    }
}

void SeasonModeDirector::Awake() {
    ko::GameObject::DontDestroyOnLoad(gameObject());
    Instance = this;

    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                             &SeasonModeDirector::OnEnterNewPlayerWithInfo);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &SeasonModeDirector::OnStartGame);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &SeasonModeDirector::OnTimeOver);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &SeasonModeDirector::OnStageComplete);

    seasonInfo = SeasonInfo::LoadSeasonData();
    if (seasonInfo.lvInSeason != 1) {
        EnterCurrentLevel();  // continue where the player left the season
    } else {
        ShowSeasonBar(false);
        ShowNewSeasonShowcase();
    }
}

void SeasonModeDirector::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                                &SeasonModeDirector::OnEnterNewPlayerWithInfo);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &SeasonModeDirector::OnStartGame);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &SeasonModeDirector::OnTimeOver);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &SeasonModeDirector::OnStageComplete);
}

void SeasonModeDirector::ExitSeasonMode() {
    // Out of season mode at once, not only when the object goes at the end of the frame.
    if (Instance == this) Instance = nullptr;
    ko::GameObject::Destroy(gameObject());
}

std::string SeasonModeDirector::SceneNameOf(GameMode mode) {
    return ModeTable::SceneName(mode);
}

GameMode SeasonModeDirector::PlayedModeAt(int level) const {
    return seasonInfo.GetRandomMode(level);
}

void SeasonModeDirector::EnterCurrentLevel() {
    ko::Debug::Log("EnterCurrentLevel");
    HideNewSeasonShowcase();
    ShowSeasonBar(true);
    RefreshSeasonBar();
    std::string scene = SceneNameOf(seasonInfo.curGameMode);
    if (!scene.empty() && ko::SceneManager::LoadScene(scene)) return;
    // A mode without a scene (yet) loads nothing and leaves the current scene in place. The
    // run ends here, as a single match that loads nothing does: the season's screens leave
    // the current one, the next start of the season tries again, the saved position stays,
    // and the home lets the player close its matchmaking panel.
    ko::Debug::LogWarning(ko::Format("season: level {0} (mode {1}) has no scene; leaving the season",
                                     seasonInfo.lvInSeason, static_cast<int>(seasonInfo.curGameMode)));
    ExitSeasonMode();
    if (MainUIController::Instance) MainUIController::Instance->NetworkErrorEvent();
}

void SeasonModeDirector::OnStageComplete(bool isWin) {
    if (isWin && !advanced_) Advance();
}

void SeasonModeDirector::Advance() {
    advanced_ = true;
    newSeasonPending_ = seasonInfo.lvInSeason >= seasonInfo.MaxLvInSeason;
    if (newSeasonPending_) {
        seasonInfo.season += 1;
        seasonInfo.lvInSeason = 1;
        seasonInfo.alivePlayerCount = seasonInfo.DefaultAlivePlayerCount;
    } else {
        seasonInfo.lvInSeason += 1;
        // Roughly half the contestants fall each level; the final is always a duel.
        seasonInfo.alivePlayerCount =
            static_cast<int>(static_cast<float>(seasonInfo.alivePlayerCount) * ko::Random::Range(0.4f, 0.6f));
        if (seasonInfo.lvInSeason == seasonInfo.MaxLvInSeason) seasonInfo.alivePlayerCount = 2;
    }
    seasonInfo.curGameMode = seasonInfo.GetRandomMode(seasonInfo.lvInSeason);
    seasonInfo.SaveData();
}

void SeasonModeDirector::EnterNextLevel() {
    if (!advanced_) Advance();  // no decision heard (a level left another way)
    advanced_ = false;
    if (newSeasonPending_) {
        ShowSeasonBar(false);
        ShowNewSeasonShowcase();
        if (seasonComplete) seasonComplete->Show(seasonInfo.season - 1);
    } else {
        EnterCurrentLevel();
    }
}

// --- screens -------------------------------------------------------------------------------

void SeasonModeDirector::ShowNewSeasonShowcase() {
    if (modeCanvas) modeCanvas->sortingOrder = kShowcaseSortingOrder;
    SetActive(modeLogosNode, false);
    SetActive(bgMask, false);
    SetActive(newSeasonShowcaseUINode, true);
    SetText(seasonTxtInShowcase, ko::Format(LanguageSetting::GetString("Common_Season"), seasonInfo.season));
}

void SeasonModeDirector::HideNewSeasonShowcase() {
    if (modeCanvas) modeCanvas->sortingOrder = kHiddenSortingOrder;
    if (seasonComplete) seasonComplete->Hide();
    SetActive(modeLogosNode, false);
    SetActive(newSeasonShowcaseUINode, false);
    SetActive(bgMask, true);
}

bool SeasonModeDirector::ShowcaseShown() const {
    return newSeasonShowcaseUINode && newSeasonShowcaseUINode->activeInHierarchy();
}

void SeasonModeDirector::LeaveShowcaseHome() {
    MainUIController* home = MainUIController::Instance;
    ExitSeasonMode();
    if (home) {
        home->OnCancelBtn();  // the home is beneath: put its matchmaking card away
    } else {
        ko::SceneManager::LoadScene("Main");  // over a finished match
    }
}

void SeasonModeDirector::ShowSeasonBar(bool show) {
    SetActive(seasonInfoHudUINode, show);
}

void SeasonModeDirector::RefreshSeasonBar() {
    SetText(seasonTxtInGame, ko::Format(LanguageSetting::GetString("Common_Season"), seasonInfo.season));
    SetText(aliveTxt, ko::Format(": {0}", seasonInfo.alivePlayerCount));
    // The last level is the final: the bar says so under its markers.
    if (finalTxt) {
        ko::Transform* pill = finalTxt->transform().parent();
        (pill ? pill->gameObject() : finalTxt->gameObject())
            .SetActive(seasonInfo.lvInSeason == seasonInfo.MaxLvInSeason);
        finalTxt->text = LanguageSetting::GetString("Season_Final");
    }
    for (size_t i = 0; i < lvImgs.size(); ++i) {
        if (!lvImgs[i]) continue;
        int level = static_cast<int>(i) + 1;
        lvImgs[i]->color = level < seasonInfo.lvInSeason    ? ko::Color::green()
                           : level == seasonInfo.lvInSeason ? ko::Color::yellow()
                                                            : ko::Color::white();
    }
}

void SeasonModeDirector::ShowNewSeasonModes() {
    ko::SpritePtr question = ko::Resources::Load<ko::Sprite>("Texture/Mode/Mode_Random");
    for (const auto& logo : ModeLogoImgs) {
        if (!logo) continue;
        // A reveal cut short must not leave a logo folded.
        ko::tween::KillTweensOf(logo->transform());
        ko::Vector3 scale = logo->transform().localScale();
        logo->transform().SetLocalScale({1, scale.y, scale.z});
        if (question) logo->sprite = question;
    }
    for (const auto& name : modeNameTxts) SetText(name, "?");
    SetActive(modeLogosNode, true);

    ko::Ref<SeasonModeDirector> self(this);
    for (size_t i = 0; i < ModeLogoImgs.size(); ++i) {
        ko::Ref<ko::Image> logo = ModeLogoImgs[i];
        ko::Ref<ko::Text> name = i < modeNameTxts.size() ? modeNameTxts[i] : ko::Ref<ko::Text>();
        if (!logo) continue;
        ko::Transform& t = logo->transform();
        ko::Vector3 scale = t.localScale();
        int level = static_cast<int>(i) + 1;
        ko::tween::Scale(t, {0, scale.y, scale.z}, kFlipSeconds)
            .SetDelay(static_cast<float>(i) * kFlipSeconds)
            .OnComplete([self, logo, name, level, scale] {
                if (!self || !logo) return;
                GameMode mode = self->PlayedModeAt(level);
                auto picture = ko::Resources::Load<ko::Sprite>(
                    ko::Format("Texture/Mode/Mode_{0}", static_cast<int>(mode)));
                if (picture) logo->sprite = picture;
                SetText(name, LanguageSetting::GetString(ko::Format("ModeName_{0}", static_cast<int>(mode))));
                ko::tween::Scale(logo->transform(), {1, scale.y, scale.z}, kFlipSeconds);
            });
    }
}

// --- the built-in object ---------------------------------------------------------------

ko::GameObject& SeasonModeDirector::CreateDefaultObject(ko::Transform* parent) {
    ko::GameObject& root = ko::GameObject::Create("SeasonModeDirector", parent);
    root.SetActive(false);  // the director wakes once its screens are in place
    const ko::SpritePtr& rounded = ko::Engine::Current().GetSystem<ko::UiSystem>().roundedRectSprite();
    const ko::SpritePtr& circle = ko::Engine::Current().GetSystem<ko::UiSystem>().circleSprite();

    ko::GameObject& canvasObj = ko::GameObject::Create("ModeCanvas", &root.transform());
    auto& canvas = canvasObj.AddComponent<ko::Canvas>();
    canvas.sortingOrder = kHiddenSortingOrder;
    ko::Transform& screen = canvasObj.transform();

    // The season bar sits top left, where the rank rows would be outside season mode.
    const Box barBox{{0, 1}, {0, 1}, {0, 1}, {48, -48}, {480, 200}};
    ko::GameObject& mask = Widget("BgMask", screen, barBox);
    Panel(mask, rounded, ko::kPanelColor);

    ko::GameObject& bar = Widget("SeasonBar", screen, barBox);
    ko::Text& barTitle =
        Label(Widget("Title", bar.transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-40, 60}}), 44,
              ko::TextAnchor::MiddleLeft, true);
    std::vector<ko::Ref<ko::Image>> markers;
    for (int i = 0; i < 6; ++i) {
        ko::GameObject& marker = Widget("Level", bar.transform(),
                                        {{0, 1}, {0, 1}, {0.5f, 0.5f}, {46.0f + 78.0f * i, -104}, {46, 46}});
        auto& image = marker.AddComponent<ko::Image>();
        image.sprite = circle;
        markers.emplace_back(&image);
    }
    // The season's own count, named apart from the match's counters beside it.
    ko::GameObject& aliveLabel =
        Widget("AliveLabel", bar.transform(), {{0, 0}, {0, 0}, {0, 0}, {20, 14}, {300, 48}});
    LocalLabel(aliveLabel, "Season_AliveBar", 38, ko::TextAnchor::MiddleRight).wrap = false;
    aliveLabel.GetComponent<LabelLocal>()->sortLabel = true;  // one line in every language
    ko::Text& alive = Label(Widget("Alive", bar.transform(), {{0, 0}, {0, 0}, {0, 0}, {320, 14}, {150, 48}}),
                            38, ko::TextAnchor::MiddleLeft, true);
    ko::GameObject& finalPill =
        Widget("Final", bar.transform(), {{0, 0}, {1, 0}, {0.5f, 1}, {0, -8}, {0, 64}});
    Panel(finalPill, rounded, {0.95f, 0.34f, 0.29f, 0.95f});
    ko::Text& finalText =
        Label(Widget("Text", finalPill.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, 0}}), 36,
              ko::TextAnchor::MiddleCenter, true);
    finalPill.SetActive(false);

    ko::GameObject& showcase = Widget("NewSeasonShowcase", screen, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    Panel(showcase, nullptr, {0.04f, 0.05f, 0.08f, 1.0f});  // nothing of the match or home behind shows
    LocalLabel(Widget("Heading", showcase.transform(), Centered({0, 600}, {960, 90})), "Season_NewSeason", 56,
               ko::TextAnchor::MiddleCenter);
    ko::Text& showcaseTitle = Label(Widget("Title", showcase.transform(), Centered({0, 470}, {960, 150})),
                                    110, ko::TextAnchor::MiddleCenter, true);
    // Six cards, two rows of three: the level's number, its game's picture and name. Until
    // the reveal, six face-down cards with the question picture stand in their place.
    ko::SpritePtr question = ko::Resources::Load<ko::Sprite>("Texture/Mode/Mode_Random");
    auto cards = [&](const char* group, bool faceDown, std::vector<ko::Ref<ko::Image>>* logoImages,
                     std::vector<ko::Ref<ko::Text>>* names) -> ko::GameObject& {
        ko::GameObject& node = Widget(group, showcase.transform(), Centered({0, 20}, {960, 800}));
        for (int i = 0; i < 6; ++i) {
            float x = static_cast<float>(i % 3 - 1) * 310;
            float y = 190.0f - static_cast<float>(i / 3) * 390;
            ko::GameObject& card = Widget("ModeCard", node.transform(), Centered({x, y}, {290, 370}));
            Panel(card, rounded, {1, 1, 1, 0.12f});
            ko::GameObject& logo = Widget("ModeLogo", card.transform(), Centered({0, 40}, {250, 250}));
            ko::Image& picture = Panel(logo, rounded, ko::Color::white());
            picture.type = ko::ImageType::Simple;
            if (faceDown && question) picture.sprite = question;
            if (logoImages) logoImages->emplace_back(&picture);
            ko::GameObject& badge =
                Widget("Level", card.transform(), {{0, 1}, {0, 1}, {0.5f, 0.5f}, {26, -26}, {64, 64}});
            Panel(badge, circle, {1.0f, 0.82f, 0.25f, 1});
            ko::Text& number =
                Label(Widget("Number", badge.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}), 40,
                      ko::TextAnchor::MiddleCenter, true);
            number.outline = false;
            number.color = {0.11f, 0.11f, 0.14f, 1};
            number.text = std::to_string(i + 1);
            ko::Text& name =
                Label(Widget("Name", card.transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-20, 96}}), 32,
                      ko::TextAnchor::MiddleCenter, true);
            name.wrap = true;
            if (faceDown) name.text = "?";
            if (names) names->emplace_back(&name);
        }
        return node;
    };
    ko::GameObject& faceDown = cards("FaceDownCards", true, nullptr, nullptr);
    std::vector<ko::Ref<ko::Image>> logoImages;
    std::vector<ko::Ref<ko::Text>> names;
    ko::GameObject& logos = cards("ModeLogos", false, &logoImages, &names);
    ko::Button& reveal = LevelButton("RevealButton", showcase.transform(), rounded, "Season_Reveal");
    ko::Button& start = LevelButton("StartButton", showcase.transform(), rounded, "Season_Start");
    // The way back: a home button in the top-left corner (the back key does the same).
    ko::GameObject& homeObj =
        Widget("ShowcaseHomeButton", showcase.transform(), {{0, 1}, {0, 1}, {0, 1}, {48, -48}, {240, 110}});
    Panel(homeObj, rounded, ko::kPanelColor);
    ko::Button& home = homeObj.AddComponent<ko::Button>();
    LocalLabel(Widget("Label", homeObj.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-24, 0}}),
               "Result_Home", 50, ko::TextAnchor::MiddleCenter)
        .raycastTarget = false;
    SeasonCompleteMoment& complete = SeasonCompleteMoment::Build(screen);
    auto& buttons = showcase.AddComponent<ShowcaseButtons>();
    buttons.reveal = &reveal.gameObject();
    buttons.start = &start.gameObject();
    buttons.faceDown = &faceDown;

    auto& director = root.AddComponent<SeasonModeDirector>();
    director.modeCanvas = &canvas;
    director.newSeasonShowcaseUINode = &showcase;
    director.seasonInfoHudUINode = &bar;
    director.lvImgs = std::move(markers);
    director.seasonTxtInGame = &barTitle;
    director.seasonTxtInShowcase = &showcaseTitle;
    director.aliveTxt = &alive;
    director.ModeLogoImgs = std::move(logoImages);
    director.modeNameTxts = std::move(names);
    director.modeLogosNode = &logos;
    director.bgMask = &mask;
    director.seasonComplete = &complete;
    director.finalTxt = &finalText;

    ko::Ref<SeasonModeDirector> self(&director);
    ko::Ref<ShowcaseButtons> binding(&buttons);
    reveal.onClick.Connect([self, binding] {
        if (!self || !binding) return;
        self->ShowNewSeasonModes();
        binding->Revealed();
    });
    start.onClick.Connect([self] {
        if (self) self->EnterCurrentLevel();
    });
    home.onClick.Connect([self] {
        if (self) self->LeaveShowcaseHome();
    });

    root.SetActive(true);
    return root;
}
