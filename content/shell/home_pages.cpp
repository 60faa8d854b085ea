// The four page cards (the season, then the single modes four, four and two to a page) and
// the pager under them: two arrow buttons around one dot per page.
#include <array>
#include <string>
#include <vector>

#include "content/hud/hud_content.h"
#include "content/shell/home_driver.h"
#include "content/shell/home_parts.h"
#include "content/shell/mode_pictures.h"
#include "content/shell/same_label_size.h"
#include "core/mode_table.h"
#include "progression/season_page_view.h"

namespace shell_content::home {

namespace {

constexpr ko::Color kSeasonRibbon = ko::Color::Hex(0xFFB020);
constexpr ko::Color kModeRibbon = ko::Color::Hex(0x3D8BFF);
constexpr ko::Color kPillColor = ko::Color::Hex(0x0E1428, 0.85f);
constexpr float kRibbonTop = 16;  // the ribbon's inset from the card's top edge

// Tile rectangles inside a card, below the ribbon: a 2 x 2 grid, or two wide rows.
constexpr float kTileTopY = 85, kTileBottomY = -201, kTileHeight = 270;
// Columns centred at -226 and 226 with tiles 436 wide leave a gap of 16. The rows match: 286 apart
// and 270 tall, also 16.
constexpr float kTileColumnX = 226, kTileWidth = 436;
constexpr float kPictureSize = 136;
// Used both for the labels and as the designSize of their shared groups, so the two agree.
constexpr int kNameSize = 46, kDescSize = 33;

using TileLabels = std::vector<ko::Ref<ko::Text>>;

// The card fills its parent, so the pages lie on top of one another and only the controller's list
// tells them apart.
ko::GameObject& Card(const std::string& name, ko::GameObject& parent, ko::Color ribbon,
                     const std::string& key) {
    ko::GameObject& card = Widget(name, parent, Fill());
    hud_content::Panel(card, ko::kPanelColor, 48);
    // Narrower than the card by twice the top inset, so the margin is 16 at the sides as well.
    ko::GameObject& band = Widget(
        "Ribbon", card, At({0.5f, 1}, {0, -kRibbonTop}, {kCardSize.x - 2 * kRibbonTop, kRibbonHeight}));
    hud_content::Panel(band, ribbon, 36);
    hud_content::LocalLabel(Widget("Heading", band, Fill(20)), key, 64);
    return card;
}

void SeasonPage(MainUIController& home, ko::GameObject& modeRect) {
    ko::GameObject& card = Card("Page_1", modeRect, kSeasonRibbon, "Home_Season");
    auto& view = card.AddComponent<SeasonPageView>();

    view.seasonText = &hud_content::Label(Widget("SeasonNumber", card, Centered({0, 175}, {880, 130})), 104,
                                          ko::TextAnchor::MiddleCenter, kTitleColor);
    view.seasonText->outlineWidth = 6.0f;
    ko::Text& desc = hud_content::LocalLabel(Widget("Description", card, Centered({0, 62}, {840, 110})),
                                             "Home_SeasonDesc", 42);
    desc.wrap = true;
    desc.GetComponent<LabelLocal>()->sortLabel = false;

    // Six levels on a line, the current one in yellow.
    hud_content::Panel(Widget("LevelLine", card, Centered({0, -60}, {660, 14})),
                       ko::Color::white().WithAlpha(0.25f), 7);
    for (int i = 0; i < 6; ++i) {
        // Centres the six levels: -2.5 to 2.5 times 130 gives -325 to 325, which the 660 wide line
        // just spans.
        float x = (static_cast<float>(i) - 2.5f) * 130.0f;
        ko::GameObject& marker = Widget("Level", card, Centered({x, -60}, {96, 96}));
        // The marker and its number are added in the same turn, so one index means the same level
        // in both lists.
        view.levelMarkers.emplace_back(&Circle(marker, ko::Color::white()));
        ko::Text& number =
            hud_content::Label(Widget("Number", marker, Fill()), 46, ko::TextAnchor::MiddleCenter, kInk);
        number.outline = false;
        view.levelNumbers.emplace_back(&number);
    }
    view.levelText = &hud_content::Label(Widget("LevelText", card, Centered({0, -165}, {800, 70})), 50);

    ko::GameObject& pill = Widget("AlivePill", card, Centered({0, -275}, {580, 110}));
    hud_content::Panel(pill, kPillColor, 55);
    Circle(Widget("AliveDot", pill, At({0, 0.5f}, {56, 0}, {40, 40})), ko::Color::Hex(0x46D36A));
    // Stretched over the pill but 110 narrower and moved 24 to the right: on a width of 580 it
    // runs from 79 to 549, leaving room for the dot at the left.
    view.aliveText =
        &hud_content::Label(Widget("Alive", pill, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {24, 0}, {-110, 0}}), 54);

    // Pages are told apart by their place in this list, so the season has to be added before the
    // mode pages.
    home.modeNodes.emplace_back(&card);
}

void ModeTile(MainUIController& home, ko::GameObject& card, GameMode mode, ko::Vector2 position, float width,
              TileLabels& names, TileLabels& descs) {
    int number = static_cast<int>(mode);
    hud_content::ModeColors colors = hud_content::ColorsOf(mode);

    ko::GameObject& tile =
        Widget(home_driver::ModeButton(mode), card, Centered(position, {width, kTileHeight}));
    auto& button = tile.AddComponent<ko::Button>();
    hud_content::Panel(Widget("Base", tile, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -10}, {}}),
                       Darker(colors.accent), 36);
    ko::Image& face = hud_content::Panel(Widget("Face", tile, Fill()), colors.accent, 36);
    face.raycastTarget = true;
    button.targetGraphic = &face;
    hud_content::Panel(Widget("Band", tile, At({0.5f, 1}, {0, -12}, {width - 24, 92})),
                       Darker(colors.accent, 0.8f), 28);
    // A long name takes two lines rather than a tiny type size (Russian, German).
    ko::Text& name = hud_content::LocalLabel(Widget("Name", tile, At({0.5f, 1}, {0, -16}, {width - 40, 84})),
                                             ko::Format("ModeName_{0}", number), kNameSize);
    name.wrap = true;
    names.emplace_back(&name);
    // The game's picture (the season's showcase shows the same), its description beside it.
    auto& picture =
        Widget("Picture", tile, At({0, 0}, {20, 16}, {kPictureSize, kPictureSize})).AddComponent<ko::Image>();
    picture.sprite = ko::Resources::Load<ko::Sprite>(ModePicturePath(mode));
    picture.raycastTarget = false;
    float descX = 20 + kPictureSize + 12;
    ko::Text& desc = hud_content::LocalLabel(
        Widget("Desc", tile,
               {{0, 0}, {0, 0}, {0, 0}, {descX, 12}, {width - descX - 16, kTileHeight - 104 - 18}}),
        ko::Format("ModeDesc_{0}", number), kDescSize);
    desc.wrap = true;
    desc.alignment = ko::TextAnchor::MiddleLeft;
    desc.outlineWidth = 2.5f;
    descs.emplace_back(&desc);

    // The selection: a white outline around the tile and a tick on its corner.
    ko::GameObject& mark = Widget("Selected", tile, Fill(-12));
    Ring(mark, kSelectMark, 46, 10);
    CheckBadge(mark, {1, 1}, ko::Color::Hex(0x46D36A));
    mark.SetActive(false);
    auto slot = static_cast<size_t>(number - 1);
    if (home.chooseModeImages.size() <= slot) home.chooseModeImages.resize(slot + 1);
    home.chooseModeImages[slot] = &mark;

    ko::Ref<MainUIController> self(&home);
    button.onClick.Connect([self, number] {
        if (self) self->OnModeBtnClick(number);
    });
}

void ModePage(MainUIController& home, ko::GameObject& modeRect, int page, const std::vector<GameMode>& modes,
              TileLabels& names, TileLabels& descs) {
    ko::GameObject& card = Card(ko::Format("Page_{0}", page), modeRect, kModeRibbon, "Home_ChooseMode");
    // Every tile the same height, so one type size reads well on all of them; a page of two
    // fills the card with two wide rows instead of leaving half of it empty.
    bool wideRows = modes.size() <= 2;
    for (size_t i = 0; i < modes.size(); ++i) {
        float y = (wideRows ? i : i / 2) == 0 ? kTileTopY : kTileBottomY;
        float x = wideRows ? 0 : (i % 2 == 0 ? -kTileColumnX : kTileColumnX);
        if (wideRows && modes.size() == 1) y = (kTileTopY + kTileBottomY) / 2;
        ModeTile(home, card, modes[i], {x, y}, wideRows ? 2 * kTileColumnX + kTileWidth : kTileWidth, names,
                 descs);
    }
    home.modeNodes.emplace_back(&card);
}

ko::Button& ArrowButton(const char* name, ko::GameObject& screen, float x, bool pointsRight) {
    ko::GameObject& obj = Widget(name, screen, OnScreen({x, kPagerY}, {150, 150}));
    auto& button = obj.AddComponent<ko::Button>();
    Circle(Widget("Base", obj, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -10}, {}}), Darker(kArrowFace));
    ko::Image& face = Circle(Widget("Face", obj, Fill()), kArrowFace);
    // Circle turns touches off, so the face has to turn them on again for the button to be
    // pressed.
    face.raycastTarget = true;
    button.targetGraphic = &face;
    Chevron(Widget("Icon", obj, Fill()), pointsRight, 70, kInk);
    return button;
}

}  // namespace

void BuildPages(MainUIController& home, ko::GameObject& screen) {
    ko::GameObject& modeRect = Widget("ModeRect", screen, OnScreen({0, kCardY}, kCardSize));
    home.modeRect = modeRect.GetComponent<ko::RectTransform>();
    SeasonPage(home, modeRect);
    // The single modes of pages 2 to 4, as the table of modes places them; every tile's name
    // (and every description) in one type size.
    auto& names = modeRect.AddComponent<SameLabelSize>();
    names.designSize = kNameSize;
    auto& descs = modeRect.AddComponent<SameLabelSize>();
    descs.designSize = kDescSize;
    // A page of wide rows has room for larger descriptions: those share a size of their own.
    auto& wideDescs = modeRect.AddComponent<SameLabelSize>();
    wideDescs.designSize = kDescSize;
    for (int page = 2; page <= MainUIController::MAX_PAGE; ++page) {
        std::vector<GameMode> modes = ModeTable::ModesOnPage(page);
        ModePage(home, modeRect, page, modes, names.labels,
                 modes.size() <= 2 ? wideDescs.labels : descs.labels);
    }
}

void BuildPager(MainUIController& home, ko::GameObject& screen) {
    home.leftPageBtn = &ArrowButton(home_driver::kPageLeft, screen, -kArrowX, false);
    home.rightPageBtn = &ArrowButton(home_driver::kPageRight, screen, kArrowX, true);

    ko::GameObject& dots = Widget("PageDots", screen, OnScreen({0, kPagerY}, {330, 76}));
    hud_content::Panel(dots, ko::kPanelColor, 38);
    for (int i = 0; i < MainUIController::MAX_PAGE; ++i) {
        // Centres four dots: -1.5 to 1.5 times 72 gives -108 to 108. The 1.5 is half of one less
        // than the page count, so it has to change along with MAX_PAGE.
        float x = (static_cast<float>(i) - 1.5f) * 72.0f;
        // Added in page order, so dot i stands for page i + 1, as with the cards.
        home.pageImages.emplace_back(
            &Circle(Widget("Dot", dots, Centered({x, 0}, {38, 38})), ko::Color::white()));
    }
}

}  // namespace shell_content::home
