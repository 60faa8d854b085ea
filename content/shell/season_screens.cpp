/*
 * Builds the whole season interface in code and returns its root object. One canvas holds the
 * season bar, the new-season showcase and the season-complete panel, and references to their parts
 * are then handed to a SeasonModeDirector on the root. Taps travel the other way: the button
 * handlers call the director, or the season-complete panel, through checked references. The root
 * stays inactive from its creation until each field and handler is set, so new parts belong before
 * its final activation.
 */
#include "content/shell/season_screens.h"

#include <string>
#include <utility>
#include <vector>

#include "content/hud/hud_widgets.h"
#include "core/localization/label_local.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"
#include "progression/season_complete_moment.h"
#include "progression/season_mode_director.h"

namespace shell_content {
namespace {

using hud_content::Box;
using hud_content::Centered;
using hud_content::Widget;

// An unset reference is skipped, so ShowcaseButtons can call this whether or not its fields have
// been filled yet.
void SetActive(const ko::Ref<ko::GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

const ko::Color kLevelButtonColor{0.16f, 0.72f, 0.42f, 1.0f};

// A null sprite is allowed: the full-screen backgrounds pass one to get a plain colour. The image
// is returned so that a caller can change what does not suit it, as the mode pictures do with the
// sliced type.
ko::Image& Panel(ko::GameObject& obj, const ko::SpritePtr& sprite, ko::Color color) {
    auto& image = obj.AddComponent<ko::Image>();
    image.sprite = sprite;
    image.type = ko::ImageType::Sliced;
    image.color = color;
    return image;
}

// Sets neither words nor colour. The caller fills those in, or keeps the returned text for the
// director to write later.
ko::Text& Label(ko::GameObject& obj, int fontSize, ko::TextAnchor alignment, bool bold = false) {
    auto& text = obj.AddComponent<ko::Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.bold = bold;
    text.outline = true;
    return text;
}

// The words come from LabelLocal, which gets the key and the text component to write to. Shrinking
// to one line is not switched on here; a caller that needs it sets `sortLabel` afterwards.
ko::Text& LocalLabel(ko::GameObject& obj, const char* key, int fontSize, ko::TextAnchor alignment) {
    ko::Text& text = Label(obj, fontSize, alignment, true);
    auto& local = obj.AddComponent<LabelLocal>();
    local.key = key;
    local.label = &text;
    return text;
}

// Both showcase buttons come from here with the same position and size, so only one of them may be
// active at a time; ShowcaseButtons sees to that.
ko::Button& LevelButton(const char* name, ko::GameObject& parent, const ko::SpritePtr& sprite,
                        const char* key) {
    ko::GameObject& obj = Widget(name, parent, Centered({0, -640}, {640, 150}));
    Panel(obj, sprite, kLevelButtonColor);
    auto& button = obj.AddComponent<ko::Button>();
    ko::GameObject& caption = Widget("Label", obj, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    // The caption covers the whole button, so it must not be a raycast target itself: the tap is
    // meant for the button below it.
    LocalLabel(caption, key, 60, ko::TextAnchor::MiddleCenter).raycastTarget = false;
    return button;
}

// The showcase offers the reveal first and the start of the level once the logos turned.
class ShowcaseButtons : public ko::Component {
public:
    ko::Ref<ko::GameObject> reveal;
    ko::Ref<ko::GameObject> start;
    ko::Ref<ko::GameObject> faceDown;  // the cards shown until the reveal
    // Runs on each enabling, so a showcase opened again for a later season starts face down with
    // the reveal button, whatever state the last one ended in.
    void OnEnable() override {
        SetActive(reveal, true);
        SetActive(start, false);
        SetActive(faceDown, true);
    }
    // Swaps the two buttons and removes the face-down cards in one go. The group with the real
    // pictures is not touched here; the director holds that one.
    void Revealed() {
        SetActive(reveal, false);
        SetActive(start, true);
        SetActive(faceDown, false);
    }
};

const ko::Color kMedalGold = ko::Color::Hex(0xFFC940);
const ko::Color kLevelDone = ko::Color::Hex(0x46D36A);

// Unlike Label, this takes a colour and never catches taps. With a key the text is translated and
// sized by LabelLocal; without one no LabelLocal is added and the caller writes the words.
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

// The moment after a season's last win, hidden, under `canvas`.
SeasonCompleteMoment& BuildSeasonCompleteMoment(ko::GameObject& canvas) {
    auto& ui = ko::Engine::Current().GetSystem<ko::UiSystem>();
    const ko::SpritePtr& rounded = ui.roundedRectSprite();
    const ko::SpritePtr& circle = ui.circleSprite();

    ko::GameObject& panel = ko::GameObject::Create("SeasonComplete", &canvas.transform());
    panel.AddComponent<ko::RectTransform>().Stretch();
    Panel(panel, nullptr, {0.04f, 0.05f, 0.08f, 1.0f}).raycastTarget = true;  // nothing behind takes a tap

    // A gold medal with a star of the six levels around it.
    ko::GameObject& p = panel;
    // Glow, medal and count share the centre (0, 430) and are created from the back to the front,
    // the largest first.
    Panel(Widget("Glow", p, Centered({0, 430}, {560, 560})), circle, kMedalGold.WithAlpha(0.25f));
    Panel(Widget("Medal", p, Centered({0, 430}, {340, 340})), circle, kMedalGold);
    Words(Widget("Six", p, Centered({0, 430}, {300, 200})), 150, ko::Color::Hex(0x5A3B00)).text = "6/6";
    for (int i = 0; i < 6; ++i) {
        // 2.5 is the middle of the indices 0 to 5, which centres the row: i = 0 gives -300 and i =
        // 5 gives 300. At 120 apart, circles 84 wide leave gaps of 36.
        float x = (static_cast<float>(i) - 2.5f) * 120.0f;
        ko::GameObject& level = Widget("Level", p, Centered({x, 130}, {84, 84}));
        Panel(level, circle, kLevelDone);
        Words(Widget("Number", level, Centered({}, {84, 84})), 44, ko::Color::white()).text =
            std::to_string(i + 1);
    }
    auto& moment = panel.AddComponent<SeasonCompleteMoment>();
    ko::GameObject& title = Widget("Title", p, Centered({0, -40}, {1000, 170}));
    Words(title, 110, kMedalGold, "Season_Complete");
    moment.title = &title;
    // No key is passed, so this line stays without words until the holder of `seasonText` writes
    // them.
    moment.seasonText = &Words(Widget("Season", p, Centered({0, -190}, {900, 100})), 64, ko::Color::white());

    ko::GameObject& next = Widget("NextSeasonButton", p, Centered({0, -560}, {720, 160}));
    Panel(next, rounded, {0.16f, 0.72f, 0.42f, 1.0f});
    Words(Widget("Label", next, Centered({}, {680, 140})), 58, ko::Color::white(), "Season_NextSeason");
    // The handler keeps a Ref and tests it, so a click after the moment is gone does nothing.
    ko::Ref<SeasonCompleteMoment> self(&moment);
    next.AddComponent<ko::Button>().onClick.Connect([self] {
        if (self) self->Hide();
    });

    // Switched off on its own, because activating the root at the end of BuildSeasonDirector would
    // otherwise bring this panel up too.
    panel.SetActive(false);
    return moment;
}

}  // namespace

ko::GameObject& BuildSeasonDirector(ko::Transform* parent) {
    ko::GameObject& root = ko::GameObject::Create("SeasonModeDirector", parent);
    root.SetActive(false);  // the director wakes once its screens are in place
    const ko::SpritePtr& rounded = ko::Engine::Current().GetSystem<ko::UiSystem>().roundedRectSprite();
    const ko::SpritePtr& circle = ko::Engine::Current().GetSystem<ko::UiSystem>().circleSprite();

    ko::GameObject& canvasObj = ko::GameObject::Create("ModeCanvas", &root.transform());
    auto& canvas = canvasObj.AddComponent<ko::Canvas>();
    canvas.sortingOrder = SeasonModeDirector::kHiddenSortingOrder;
    ko::GameObject& screen = canvasObj;

    // The season bar sits top left, where the rank rows would be outside season mode.
    const Box barBox{{0, 1}, {0, 1}, {0, 1}, {48, -48}, {480, 200}};
    // The background is a sibling of the bar with the same box, not its parent, so the director
    // can show or hide either without the other.
    ko::GameObject& mask = Widget("BgMask", screen, barBox);
    Panel(mask, rounded, ko::kPanelColor);

    ko::GameObject& bar = Widget("SeasonBar", screen, barBox);
    ko::Text& barTitle = Label(Widget("Title", bar, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-40, 60}}), 44,
                               ko::TextAnchor::MiddleLeft, true);
    std::vector<ko::Ref<ko::Image>> markers;
    for (int i = 0; i < 6; ++i) {
        // Marker centres run from 46 to 46 + 78 * 5 = 436. With a width of 46 the last one ends at
        // 459, inside the bar's 480.
        ko::GameObject& marker =
            Widget("Level", bar, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {46.0f + 78.0f * i, -104}, {46, 46}});
        auto& image = marker.AddComponent<ko::Image>();
        image.sprite = circle;
        markers.emplace_back(&image);
    }
    // The season's own count, named apart from the match's counters beside it.
    ko::GameObject& aliveLabel = Widget("AliveLabel", bar, {{0, 0}, {0, 0}, {0, 0}, {20, 14}, {300, 48}});
    LocalLabel(aliveLabel, "Season_AliveBar", 38, ko::TextAnchor::MiddleRight).wrap = false;
    aliveLabel.GetComponent<LabelLocal>()->sortLabel = true;  // one line in every language
    // Starts at x = 320, exactly where the right-aligned label (20 + 300) ends, so words and
    // number read as one line.
    ko::Text& alive = Label(Widget("Alive", bar, {{0, 0}, {0, 0}, {0, 0}, {320, 14}, {150, 48}}), 38,
                            ko::TextAnchor::MiddleLeft, true);
    // Anchored to the bar's bottom edge with its pivot on top, the pill hangs 8 below the bar. A
    // width of 0 between stretched anchors means the full width of the bar.
    ko::GameObject& finalPill = Widget("Final", bar, {{0, 0}, {1, 0}, {0.5f, 1}, {0, -8}, {0, 64}});
    Panel(finalPill, rounded, {0.95f, 0.34f, 0.29f, 0.95f});
    ko::Text& finalText = Label(Widget("Text", finalPill, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, 0}}), 36,
                                ko::TextAnchor::MiddleCenter, true);
    finalPill.SetActive(false);

    ko::GameObject& showcase = Widget("NewSeasonShowcase", screen, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    Panel(showcase, nullptr, {0.04f, 0.05f, 0.08f, 1.0f});  // nothing of the match or home behind shows
    LocalLabel(Widget("Heading", showcase, Centered({0, 600}, {960, 90})), "Season_NewSeason", 56,
               ko::TextAnchor::MiddleCenter);
    ko::Text& showcaseTitle = Label(Widget("Title", showcase, Centered({0, 470}, {960, 150})), 110,
                                    ko::TextAnchor::MiddleCenter, true);
    // Six cards, two rows of three: the level's number, its game's picture and name. Until
    // the reveal, six face-down cards with the question picture stand in their place.
    ko::SpritePtr question = ko::Resources::Load<ko::Sprite>("Texture/Mode/Mode_Random");
    // Called twice to lay two groups over the same spots, so hiding the face-down one uncovers the
    // other in place. The lists may be null: the face-down cards are never changed later, so
    // nobody needs references to them.
    auto cards = [&](const char* group, bool faceDown, std::vector<ko::Ref<ko::Image>>* logoImages,
                     std::vector<ko::Ref<ko::Text>>* names) -> ko::GameObject& {
        ko::GameObject& node = Widget(group, showcase, Centered({0, 20}, {960, 800}));
        for (int i = 0; i < 6; ++i) {
            // Column and row come from the remainder and the integer division by 3. For i = 4 that
            // is column 1, row 1, so x = 0 and y = 190 - 390 = -200. Cards of 290 by 370 are left
            // 20 apart both ways.
            float x = static_cast<float>(i % 3 - 1) * 310;
            float y = 190.0f - static_cast<float>(i / 3) * 390;
            ko::GameObject& card = Widget("ModeCard", node, Centered({x, y}, {290, 370}));
            Panel(card, rounded, {1, 1, 1, 0.12f});
            ko::GameObject& logo = Widget("ModeLogo", card, Centered({0, 40}, {250, 250}));
            ko::Image& picture = Panel(logo, rounded, ko::Color::white());
            // Undoes the sliced type Panel has set: a picture has to scale as a whole, not by its
            // borders.
            picture.type = ko::ImageType::Simple;
            // Without the question picture the card keeps the plain rounded square.
            if (faceDown && question) picture.sprite = question;
            // Both lists are filled in level order: index 0 belongs to the card numbered 1.
            if (logoImages) logoImages->emplace_back(&picture);
            // The badge's centre is 26 in from the card's corner and its half size is 32, so it
            // sticks out by 6 on both sides.
            ko::GameObject& badge =
                Widget("Level", card, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {26, -26}, {64, 64}});
            Panel(badge, circle, {1.0f, 0.82f, 0.25f, 1});
            ko::Text& number = Label(Widget("Number", badge, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}), 40,
                                     ko::TextAnchor::MiddleCenter, true);
            number.outline = false;
            number.color = {0.11f, 0.11f, 0.14f, 1};
            number.text = std::to_string(i + 1);
            ko::Text& name = Label(Widget("Name", card, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-20, 96}}), 32,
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
    ko::Button& reveal = LevelButton("RevealButton", showcase, rounded, "Season_Reveal");
    ko::Button& start = LevelButton("StartButton", showcase, rounded, "Season_Start");
    // The way back: a home button in the top-left corner (the back key does the same).
    ko::GameObject& homeObj =
        Widget("ShowcaseHomeButton", showcase, {{0, 1}, {0, 1}, {0, 1}, {48, -48}, {240, 110}});
    Panel(homeObj, rounded, ko::kPanelColor);
    ko::Button& home = homeObj.AddComponent<ko::Button>();
    ko::GameObject& homeLabel = Widget("Label", homeObj, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-24, 0}});
    ko::Text& homeText = LocalLabel(homeLabel, "Result_Home", 50, ko::TextAnchor::MiddleCenter);
    homeText.raycastTarget = false;
    // One line in every language: "Startseite" shrinks rather than breaking in two.
    homeText.wrap = false;
    homeLabel.GetComponent<LabelLocal>()->sortLabel = true;
    // Created after the bar and the showcase, so that its full-screen panel comes later among the
    // canvas's children.
    SeasonCompleteMoment& complete = BuildSeasonCompleteMoment(screen);
    auto& buttons = showcase.AddComponent<ShowcaseButtons>();
    buttons.reveal = &reveal.gameObject();
    buttons.start = &start.gameObject();
    buttons.faceDown = &faceDown;

    // Added once the screens exist, and still under the inactive root, so the director does not
    // wake with half of its fields set.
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

    // The handlers outlive this function, so they capture these references by value; capturing the
    // locals by reference would leave them dangling.
    ko::Ref<SeasonModeDirector> self(&director);
    ko::Ref<ShowcaseButtons> binding(&buttons);
    // The director acts first and the face-down cards go afterwards, within the same click. If
    // either object is gone, neither step runs, so the start button cannot appear without the
    // director's part done.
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

    // Must stay last: from here on the director and ShowcaseButtons are live and rely on the
    // fields set above.
    root.SetActive(true);
    return root;
}

}  // namespace shell_content
