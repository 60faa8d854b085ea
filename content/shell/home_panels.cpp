// The panels that open over the home: the matchmaking wait, the settings and the language
// picker.
#include <array>
#include <string>

#include "content/shell/home_driver.h"
#include "content/shell/home_parts.h"
#include "content/shell/switch_knob.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "platform/tween/ui_tweens.h"
#include "ui/language_ui_item.h"

namespace shell_content::home {

namespace {

// Builds the three modal panels while the home scene is assembled, leaving each hidden with its
// root stored in MainUIController, so opening one is a matter of activating that node. Buttons
// either get a handler here through Connect or are handed over as references on the controller.
// The kLanguages table feeds both the picker's buttons and the settings row's current name, so a
// language added there reaches both. That row refreshes itself through the language change event,
// with no call from the picker's builder.
constexpr float kBobSeconds = 0.45f;

// Each language under its own name, so a player who cannot read the current one finds theirs.
constexpr std::array<std::pair<Localize, const char*>, 11> kLanguages = {{
    {Localize::Chinese, "\u7b80\u4f53\u4e2d\u6587"},
    {Localize::English, "English"},
    {Localize::Japanese, "\u65e5\u672c\u8a9e"},
    {Localize::Spain, "Espa\u00f1ol"},
    {Localize::Portugal, "Portugu\u00eas"},
    {Localize::Korean, "\ud55c\uad6d\uc5b4"},
    {Localize::French, "Fran\u00e7ais"},
    {Localize::German, "Deutsch"},
    {Localize::Russian, "\u0420\u0443\u0441\u0441\u043a\u0438\u0439"},
    {Localize::Italian, "Italiano"},
    {Localize::Traditional, "\u7e41\u9ad4\u4e2d\u6587"},
}};

// The settings' language row names the current language, in that language.
class LanguageNameLabel : public ko::Component {
public:
    ko::Ref<ko::Text> label;

    void Awake() override {
        Pellion::Game::Common::EventCenter::AddListener(
            Pellion::Game::Common::EGameEvent::eGameEvent_ChangeLanguage, this, &LanguageNameLabel::Refresh);
    }
    // The event only reports changes, so the language already set at startup has to be read once
    // here.
    void Start() override { Refresh(); }
    void OnDestroy() override {
        Pellion::Game::Common::EventCenter::RemoveListener(
            Pellion::Game::Common::EGameEvent::eGameEvent_ChangeLanguage, this, &LanguageNameLabel::Refresh);
    }
    // Scans the whole table for the current language. One that has no entry leaves the previous
    // text standing.
    void Refresh() {
        if (!label) return;
        for (auto [language, ownName] : kLanguages)
            if (language == LanguageSetting::mLanguage) label->text = ownName;
    }
};

template <typename Op>
void Connect(ko::Button& button, MainUIController& home, Op op) {
    // The handler keeps its own reference and tests it on each click, so an empty one makes the
    // click do nothing. The parentheses around the member access are required, because a call
    // binds tighter than ->*.
    ko::Ref<MainUIController> self(&home);
    button.onClick.Connect([self, op] {
        if (self) (self.get()->*op)();
    });
}

// A row of bean heads bobbing one after another while the lobby "fills".
void SearchingHeads(ko::GameObject& card) {
    const ko::Color colors[] = {ko::Color::Hex(0xFF6B6B), ko::Color::Hex(0xFFC940), ko::Color::Hex(0x46D36A),
                                ko::Color::Hex(0x4FC3F7), ko::Color::Hex(0x9B6BFF)};
    // The count must match the colours above. Subtracting 2 centres the row: the heads land at x =
    // -240, -120, 0, 120 and 240, and being 92 wide they leave gaps of 28.
    for (int i = 0; i < 5; ++i) {
        float x = (static_cast<float>(i) - 2.0f) * 120.0f;
        ko::GameObject& head = Widget("Head", card, Centered({x, 30}, {92, 92}));
        Circle(head, colors[i]);
        for (float eye : {-16.0f, 16.0f})
            hud_content::Panel(Widget("Eye", head, Centered({eye, 8}, {14, 22})), kInk, 7);
        auto* rect = head.GetComponent<ko::RectTransform>();
        // The target repeats x, so a head moves only vertically, from 30 up to 62 and back. The
        // last one waits 4 * 0.12 = 0.48 s, just after the first has finished its 0.45 s rise,
        // which makes the wave.
        ko::tween::AnchorPos(*rect, {x, 62}, kBobSeconds)
            .SetDelay(static_cast<float>(i) * 0.12f)
            .SetEase(ko::Ease::OutQuad)
            .SetLoops(-1, ko::LoopType::Yoyo);
    }
}

// A settings row: a wide dark button with its caption on the left.
ko::GameObject& Row(const char* name, ko::GameObject& card, float y, const char* key) {
    ko::GameObject& row = Widget(name, card, Centered({0, y}, {760, 130}));
    auto& button = row.AddComponent<ko::Button>();
    ko::Image& face = hud_content::Panel(Widget("Face", row, Fill()), kRowFace, 32);
    // The face is what receives the touch for the whole row, since the button object has no
    // picture of its own.
    face.raycastTarget = true;
    button.targetGraphic = &face;
    hud_content::LocalLabel(Widget("Caption", row, At({0, 0.5f}, {40, 0}, {440, 100})), key, 52,
                            ko::TextAnchor::MiddleLeft);
    return row;
}

}  // namespace

void BuildMatching(MainUIController& home, UIGuideDirector& guide, ko::GameObject& screen) {
    ko::GameObject& panel = Widget("MatchingPanel", screen, Fill());
    ko::GameObject& card = ModalCard(panel, {840, 620});

    // The guide's last step: a glow around the card while the first match is being found.
    ko::GameObject& glow = Widget("GuideStep4", panel, Centered({}, {900, 680}));
    Ring(glow, kTitleColor, 60, 14);
    // The glow is created after the card and would be drawn over it. Taking the card's index
    // pushes the card one place later, so the glow lies beneath it but still above anything
    // earlier. It is 60 units larger each way, so 30 show on every side.
    glow.transform().SetSiblingIndex(card.transform().GetSiblingIndex());
    // Ring has to run first, as it puts the Image being faded on this object.
    ko::tween::Fade(*glow.GetComponent<ko::Image>(), 0.25f, 0.6f).SetLoops(-1, ko::LoopType::Yoyo);
    glow.SetActive(false);
    guide.stepSign4 = &glow;

    hud_content::LocalLabel(Widget("Title", card, Centered({0, 200}, {760, 100})), "Home_Matching", 66);
    SearchingHeads(card);
    // Left-aligned in a box that fits "...", so the dots grow without the text moving.
    ko::Text& dots = hud_content::Label(Widget("MatchPoints", card, Centered({0, -90}, {130, 110})), 110,
                                        ko::TextAnchor::MiddleLeft, kTitleColor);
    home.matchPointText = &dots;

    ko::Button& cancel = ChunkyButton(home_driver::kCancel, card, Centered({0, -215}, {420, 120}), kQuietFace,
                                      "Home_Cancel", 54);
    // Hidden separately from the panel, so activating matchingNode alone does not reveal it;
    // cancelBtn must be activated too.
    cancel.gameObject().SetActive(false);
    home.cancelBtn = &cancel;

    panel.SetActive(false);
    home.matchingNode = &panel;
}

void BuildSettings(MainUIController& home, ko::GameObject& screen) {
    ko::GameObject& panel = Widget("SettingsPanel", screen, Fill());
    ko::GameObject& card = ModalCard(panel, {860, 720});
    hud_content::LocalLabel(Widget("Title", card, Centered({0, 270}, {760, 100})), "Home_Settings", 70);

    // Vibration: the row is the switch. A white knob sits right on a green pill while it is on
    // and slides left on a grey one, the state word on the free side.
    ko::GameObject& vibrate = Row(home_driver::kVibrate, card, 110, "Home_Vibration");
    // Wide enough for the longest state word ("Выкл.") beside the knob.
    ko::GameObject& pill =
        Widget("Switch", vibrate, {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-150, 0}, {250, 90}});
    hud_content::Panel(pill, kStartFace, 45);
    ko::GameObject& closed = Widget("Closed", pill, Fill());
    hud_content::Panel(closed, kQuietFace, 45);
    // The same grey cover is also given to the SwitchKnob below as offCover. Replacing it means
    // updating both references.
    home.vibrateClosedImg = &closed;
    ko::GameObject& stateBox = Widget("State", pill, Centered({}, {136, 80}));
    ko::Text& state = hud_content::LocalLabel(stateBox, "Home_Vibration_On", 38);
    home.vibrateStateLabel = state.GetComponent<LabelLocal>();
    // Created after the state word, so it draws on top. At 74 wide in a 250 pill, its centre can
    // move at most 88 from the middle before it sticks out.
    ko::GameObject& knob = Widget("Knob", pill, Centered({}, {74, 74}));
    Circle(Widget("Shadow", knob, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {}}), kInk.WithAlpha(0.35f));
    Circle(Widget("Face", knob, Fill()), ko::Color::white());
    auto& slider = pill.AddComponent<SwitchKnob>();
    slider.offCover = &closed;
    slider.knob = knob.GetComponent<ko::RectTransform>();
    slider.label = stateBox.GetComponent<ko::RectTransform>();
    slider.travel = 70;
    home.vibrateBtn = vibrate.GetComponent<ko::Button>();

    // Language: opens the picker over the settings.
    ko::GameObject& language = Row(home_driver::kLanguage, card, -50, "Home_Language");
    Chevron(Widget("Icon", language, At({1, 0.5f}, {-70, 0}, {60, 60})), true, 48, ko::Color::white());
    ko::Text& current = hud_content::Label(Widget("Current", language, At({1, 0.5f}, {-150, 0}, {300, 90})),
                                           44, ko::TextAnchor::MiddleRight, ko::Color::Hex(0xFFD23F));
    // The label is assigned after the component is added; Refresh tolerates it being null until
    // then.
    language.AddComponent<LanguageNameLabel>().label = &current;
    // Despite its name, settingBtn is the language row's button. The gear that opens the settings
    // is wired separately in the top bar.
    home.settingBtn = language.GetComponent<ko::Button>();

    ko::Button& close = ChunkyButton(home_driver::kCloseSettings, card, Centered({0, -245}, {440, 130}),
                                     kQuietFace, "Home_Close", 56);
    // This is the handler the gear uses too, so a change to OnSettingBtnClick affects both
    // buttons.
    Connect(close, home, &MainUIController::OnSettingBtnClick);

    panel.SetActive(false);
    home.settingNode = &panel;
}

void BuildLanguagePicker(MainUIController& home, ko::GameObject& screen) {
    ko::GameObject& panel = Widget("LanguagePanel", screen, Fill());
    ko::GameObject& card = ModalCard(panel, {920, 1380});
    hud_content::LocalLabel(Widget("Title", card, Centered({0, 600}, {800, 100})), "Home_Language", 70);

    for (size_t i = 0; i < kLanguages.size(); ++i) {
        auto [language, ownName] = kLanguages[i];
        // True only for the last entry of an odd-sized table. With 11 languages, i = 10 sits
        // centred on its own row instead of in the left column.
        bool alone = i + 1 == kLanguages.size() && kLanguages.size() % 2 == 1;
        float x = alone ? 0.0f : (i % 2 == 0 ? -218.0f : 218.0f);
        // The integer division gives both items of a pair the same row: i = 3 is in row 1 at y =
        // 305, i = 10 in row 5 at y = -275. Rows down to the seventh, at y = -420, stay above the
        // close button, so 14 languages fit and a fifteenth would overlap it.
        float y = 450.0f - static_cast<float>(i / 2) * 145.0f;

        ko::GameObject& item =
            Widget(home_driver::LanguageButton(language), card, Centered({x, y}, {410, 120}));
        auto& button = item.AddComponent<ko::Button>();
        ko::Image& face = hud_content::Panel(Widget("Face", item, Fill()), kRowFace, 32);
        face.raycastTarget = true;
        button.targetGraphic = &face;
        ko::GameObject& chosen = Widget("Chosen", item, Fill(-6));
        // The radius follows the face's corner: 32 plus the 6 units by which the mark extends past
        // it.
        Ring(chosen, ko::Color::Hex(0x46D36A), 38, 8);
        CheckBadge(chosen, {1, 1}, ko::Color::Hex(0x46D36A));
        // A plain label rather than a translated one, so the name stays in its own language
        // whichever is current.
        hud_content::Label(Widget("Caption", item, Fill(16)), 50).text = ownName;

        auto& picker = item.AddComponent<LanguageUIItem>();
        picker.localizeIndex = language;
        picker.chooseObj = &chosen;
    }

    ko::Button& close = ChunkyButton(home_driver::kCloseLanguage, card, Centered({0, -560}, {440, 130}),
                                     kQuietFace, "Home_Close", 56);
    // No handler is connected here, unlike the settings' close button; the controller receives the
    // button itself.
    home.closeLanguageBtn = &close;

    panel.SetActive(false);
    home.langugeNode = &panel;
}

}  // namespace shell_content::home
