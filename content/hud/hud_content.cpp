// The HUD canvas and its common panels: the top bar (clock, counters, leave button), the rank
// rows, the chat feed, the centre texts, the dialogs and the result screens.
#include "content/hud/hud_content.h"

#include "core/localization/language_setting.h"
#include "core/mode_table.h"

#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/render/particle_burst.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_system.h"
#include "ui/chat_message_ui_item.h"
#include "ui/chat_ui_controller.h"
#include "ui/confetti_rain.h"
#include "ui/hud_keep_clear.h"
#include "ui/player_hud.h"

namespace hud_content {

namespace {

constexpr const char* kConfettiTemplate = "Prefab/FX/Confetti";
constexpr float kMargin = 48.0f;

// Builder behind PlayerHud::kTemplatePath. The text and the PlayerHud share one object, and the
// PlayerHud is given its text here, so whoever instantiates the template needs no further wiring.
ko::GameObject& StatusBar(ko::Transform* parent) {
    ko::GameObject& bar = ko::GameObject::Create("StatusBar", parent);
    auto& rect = bar.AddComponent<ko::RectTransform>();
    rect.sizeDelta = {360, 56};
    ko::Text& name = Label(bar, 34);
    auto& hud = bar.AddComponent<PlayerHud>();
    hud.textName = &name;
    return bar;
}

// Builder behind the confetti template. Each instance emits by itself at the start and carries its
// own timed destruction, so the code that spawns it has nothing to stop or release.
ko::GameObject& ConfettiBurst(ko::Transform* parent) {
    ko::GameObject& fx = ko::GameObject::Create("Confetti", parent);
    auto& burst = fx.AddComponent<ko::ParticleBurst>();
    burst.settings = ko::ParticleSettings::Confetti();
    burst.emitOnStart = 160;
    ko::GameObject::Destroy(fx, 6.0f);  // the longest piece has landed by then
    return fx;
}

// Prefers a clip already in the resources and generates one only when there is none. The generated
// clip is registered under the same path, so the next HUD loads it instead of generating again.
// When generation fails nothing is registered and the null clip goes back to the caller.
ko::AudioClipPtr Jingle() {
    std::string path(ko::sounds::kJingle);
    if (auto clip = ko::Resources::Load<ko::AudioClip>(path)) return clip;
    auto clip = ko::sounds::Generate(path);
    if (clip) ko::Resources::Register<ko::AudioClip>(path, clip);
    return clip;
}

// Builder for the rows of the chat list. The row gets no size of its own here; BuildChat sets the
// row height on the list. The label stretches with the row: 24 narrower and shifted 6 to the
// right, it keeps 18 free on the left and 6 on the right.
ko::GameObject& ChatRow(ko::Transform* parent) {
    ko::GameObject& row = ko::GameObject::Create("ChatRow", parent);
    row.AddComponent<ko::RectTransform>();
    ko::GameObject& label = Widget("Msg", row, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {6, 0}, {-24, 0}});
    ko::Text& text = Label(label, 30, ko::TextAnchor::MiddleLeft);
    text.outlineWidth = 2.5f;
    auto& item = row.AddComponent<ChatMessageUIItem>();
    item.msg = &text;
    return row;
}

// One rank row: medal with the place, name, percentage, and the bar under them.
RankUIItem& RankRow(ko::GameObject& parent, const std::string& name, const Box& box, ko::Color medal) {
    // Shared by the five leaders and the player's own row, so a change of geometry here moves
    // both. The texts stay unset; BuildRankList fills in those it needs.
    ko::GameObject& row = Widget(name, parent, box);
    auto& item = row.AddComponent<RankUIItem>();
    ko::GameObject& badge = Widget("Badge", row, At({0, 0.5f}, {0, 0}, {48, 48}));
    // A corner radius of half the side turns a square panel into a disc, here 24 for 48. The two
    // numbers have to change together, as in the other round panels of the HUD.
    ko::Image& badgeImage = Panel(badge, medal, 24);
    (void)badgeImage;
    item.rankIndex = &Label(Widget("Rank", badge, Fill()), 28, ko::TextAnchor::MiddleCenter);
    // Out of the match: a red cross over the place.
    ko::GameObject& out = Widget("Out", badge, Fill());
    Panel(out, kRed, 24);
    Picture(Widget("Cross", out, Fill(9)), kIconEliminated);
    // Built hidden and handed over as a whole object, so one SetActive shows the red disc and the
    // cross together, covering the number.
    out.SetActive(false);
    item.eliminatedMark = &out;
    item.nameText =
        &Label(Widget("Name", row, At({0, 1}, {60, -2}, {178, 34})), 28, ko::TextAnchor::MiddleLeft);
    item.fillText =
        &Label(Widget("Percent", row, At({1, 1}, {-6, -2}, {90, 34})), 28, ko::TextAnchor::MiddleRight);
    ko::GameObject& track = Widget("Track", row, At({0, 0}, {60, 6}, {RankUIItem::kBarWidth, 16}));
    Panel(track, kTrack, 8);
    // Starts with no width and hangs on the left edge of the track, so it grows to the right as it
    // is widened. The track is RankUIItem::kBarWidth wide, which is therefore the width of a full
    // bar.
    ko::GameObject& fill = Widget("Fill", track, At({0, 0.5f}, {0, 0}, {0, 16}));
    item.fillImage = &Panel(fill, item.red, 8);
    return item;
}

// Metal colours for the first three places. BuildRankList asks for 1 to 5, so the fourth and fifth
// rows take the grey of the default case.
ko::Color MedalColor(int place) {
    switch (place) {
        case 1:
            return ko::Color::Hex(0xF5B700);
        case 2:
            return ko::Color::Hex(0xA7B1BC);
        case 3:
            return ko::Color::Hex(0xCD7F45);
        default:
            return ko::Color::Hex(0x4A5160);
    }
}

// A counter pill: coloured icon disc and the number.
ko::GameObject& Counter(ko::GameObject& parent, const std::string& name, float y, const char* icon,
                        ko::Color tint, ko::Ref<ko::Text>& number) {
    ko::GameObject& pill = Widget(name, parent, At({1, 1}, {-kMargin, y}, {210, 72}));
    pill.AddComponent<ko::CanvasGroup>();  // it fades while it covers the play
    Panel(pill, kPanel, 36);
    ko::GameObject& disc = Widget("Icon", pill, At({0, 0.5f}, {8, 0}, {58, 58}));
    Panel(disc, tint, 29);
    Picture(Widget("Glyph", disc, Fill(9)), icon);
    number =
        &Label(Widget("Count", pill, At({1, 0.5f}, {-20, 0}, {120, 64})), 46, ko::TextAnchor::MiddleRight);
    number->text = "0";
    return pill;
}

// Builds a button with a localised caption. Pass label when the caption has to change later, as
// the two home buttons of the result screens do; without it the caption's component is not handed
// out.
ko::Button& BigButton(ko::GameObject& parent, const std::string& name, const Box& box, ko::Color face,
                      const std::string& key, ko::Ref<LabelLocal>* label = nullptr,
                      const char* icon = nullptr) {
    ko::GameObject& obj = Widget(name, parent, box);
    ko::Button& button = FaceButton(obj, face);
    // A darker lip under the face reads as a pressable toy button.
    float textLeft = 0;
    if (icon) {
        // The icon scales with the height of the button. At a height of 150 it is 100 wide and
        // covers 36 to 136 from the left. The caption is then moved right by 60 and narrowed by
        // 160, so it runs from 140 to 20 before the right edge and misses the icon.
        Picture(Widget("Icon", obj, At({0, 0.5f}, {36, 0}, {box.size.y - 50, box.size.y - 50})), icon);
        textLeft = box.size.y - 30;
    }
    ko::GameObject& caption =
        Widget("Caption", obj, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {textLeft / 2, 0}, {-40 - textLeft, 0}});
    // The larger type needs a height above 150: the buttons of 160 and 180 get 64, while one of
    // exactly 150 gets 52.
    LocalLabel(caption, key, box.size.y > 150 ? 64 : 52);
    if (label) *label = caption.GetComponent<LabelLocal>();
    return button;
}

// A screen-wide sheet that is also the parent of what lies on it. Hiding the returned object thus
// removes the dialog and its hold on the touches in one step.
ko::GameObject& Dim(ko::GameObject& parent, const std::string& name, float alpha) {
    ko::GameObject& dim = Widget(name, parent, Fill());
    auto& image = dim.AddComponent<ko::Image>();
    image.color = {0.02f, 0.02f, 0.04f, alpha};
    image.raycastTarget = true;  // nothing under a dialog takes a finger
    return dim;
}

}  // namespace

// Makes the rim from two stacked panels: the outer one in the rim colour and the dark one inset by
// 5, which leaves a border of 5. The outer object is returned, and children added to it later are
// drawn over the dark fill.
ko::GameObject& RimPanel(const std::string& name, ko::GameObject& parent, const Box& box, ko::Color rim) {
    ko::GameObject& obj = Widget(name, parent, box);
    Panel(obj, rim.WithAlpha(0.95f), 30);
    Panel(Widget("Fill", obj, Fill(5)), kPanel.WithAlpha(0.92f), 26);
    return obj;
}

// Returns the moving fill, not the track, since the fill is what the controller changes. The fill
// sits 3 inside the track on each side. The origin chooses the end it is held at; the two fight
// bars pass 0 and 1 to face each other.
ko::Image& FillBar(ko::GameObject& parent, const Box& box, const std::string& sprite, ko::Color tint,
                   int origin) {
    ko::GameObject& track = Widget("Track", parent, box);
    Panel(track, kTrack, 16);
    ko::Image& fill = Picture(Widget("Fill", track, Fill(3)), sprite, tint);
    fill.type = ko::ImageType::Filled;
    fill.fillMethod = ko::FillMethod::Horizontal;
    fill.fillOrigin = origin;
    return fill;
}

// A mode without a row in the table gets a default theme, so the HUD can still be built for it.
ModeColors ColorsOf(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    return row ? row->theme : ModeTheme{};
}

// --- the top: clock, counters, leave button --------------------------------------------------

void BuildTopBar(GameUIController& hud, ko::GameObject& screen, const ModeColors& colors) {
    ko::GameObject& clock = RimPanel(
        "GameTime", screen, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {240, 100}}, colors.accent);
    hud.gameTimeNode = &clock;
    hud.gameTimeCoutDown = &Label(Widget("Time", clock, Fill()), 62);
    clock.SetActive(false);

    // The leave button: a dark disc with the icon on top, which is the button itself.
    ko::GameObject& disc = Widget("BackMain", screen, At({1, 1}, {-kMargin, -kMargin}, {100, 100}));
    Panel(disc, kPanel, 50);
    ko::GameObject& icon = Widget("BackMainBtn", disc, Fill(20));
    ko::Image& glyph = Picture(icon, kIconExit);
    glyph.raycastTarget = true;
    hud.backMainBtn = &icon.AddComponent<ko::Button>();

    Counter(screen, "Playing", -170, kIconPlaying, kBlue, hud.inGameNum);
    Counter(screen, "Survived", -254, kIconSurvived, kGreen, hud.winNum);
    Counter(screen, "Eliminated", -338, kIconEliminated, kRed, hud.failNum);
    // In the season the counters sit beside the season's own count: this says whose they are.
    ko::GameObject& caption = Widget("ThisMatch", screen, At({1, 1}, {-kMargin, -338}, {210, 72}));
    Panel(caption, kPanel, 36);
    LocalLabel(Widget("Text", caption, Fill(10)), "Hud_ThisMatch", 32);
    caption.SetActive(false);
    hud.countersCaption = &caption;
}

// --- top left: the five leaders and the own row ----------------------------------------------

void BuildRankList(GameUIController& hud, ko::GameObject& screen, const ModeColors& colors) {
    constexpr float kRowPitch = 68;
    ko::GameObject& rank =
        Widget("RankNode", screen, At({0, 1}, {kMargin, -kMargin}, {360, 20 + 5 * kRowPitch}));
    rank.AddComponent<ko::CanvasGroup>().blocksRaycasts = false;
    Panel(rank, kPanel, 30);
    for (int i = 0; i < 5; ++i) {
        RankUIItem& row =
            RankRow(rank, "Rank" + std::to_string(i + 1),
                    At({0, 1}, {12, -10 - static_cast<float>(i) * kRowPitch}, {336, 62}), MedalColor(i + 1));
        row.rankIndex->text = std::to_string(i + 1);
        hud.rankInfos.emplace_back(&row);
    }
    rank.SetActive(false);  // shown at the start
    hud.rankNode = &rank;

    ko::GameObject& mine =
        RimPanel("MyRank", screen, At({0, 1}, {kMargin, -kMargin - 370}, {360, 84}), colors.accent);
    RankUIItem& own = RankRow(mine, "Row", At({0, 0.5f}, {12, 0}, {336, 62}), kGreen);
    own.nameText->text = LanguageSetting::GetString("PlayerName_You");  // in the player's language
    own.rankIndex->text = "-";
    own.fillText->text = "0%";
    hud.myRankInfo = &own;
}

// --- bottom left: the chat feed --------------------------------------------------------------

void BuildChat(GameUIController& hud, ko::GameObject& screen) {
    // Eight whole rows and the list's inset: the top line is never cut.
    ko::GameObject& node = Widget("ChatNode", screen, At({0, 0}, {kMargin, 170}, {580, 8 * 44 + 16}));
    node.AddComponent<ko::CanvasGroup>().blocksRaycasts = false;  // taps on the feed reach the game
    hud.chatNode = &node;
    ko::GameObject& feed = Widget("ChatFeed", node, Fill());
    // A second group, apart from the one on the node. The chat controller gets this one as its
    // hideGroup, while the HUD controller holds the node, so each has its own handle on the feed's
    // visibility.
    auto& group = feed.AddComponent<ko::CanvasGroup>();
    Panel(feed, kPanel.WithAlpha(0.55f), 26);
    // The inset of 8 on each side turns the node's 368 into 352, which is eight rows of 44. The 16
    // in the node's height and this inset belong together.
    ko::GameObject& listObj = Widget("List", feed, Fill(8));
    auto& list = listObj.AddComponent<ko::ScrollList>();
    // Has to agree with the 44 in the node's height above, or the feed no longer shows whole rows.
    list.rowHeight = 44;
    // The list receives the builder and not a finished row, so no chat row is created at this
    // point.
    list.rowTemplate = ko::ObjectTemplate("ChatRow", ChatRow);
    auto& chat = feed.AddComponent<ChatUIController>();
    chat.scrollRect = &list;
    chat.hideGroup = &group;
}

// --- the centre: lobby, countdown, tip -------------------------------------------------------

void BuildCentre(GameUIController& hud, ko::GameObject& screen, const ModeColors& colors) {
    // Under the own row, which stays up while the lobby fills.
    ko::GameObject& wait = RimPanel("WaitPlayerNode", screen, Centered({0, 300}, {780, 250}), colors.accent);
    // The title ends where the dots begin, whatever its length in the language.
    ko::GameObject& title = Widget("Title", wait, At({0.5f, 1}, {-20, -30}, {620, 80}));
    LocalLabel(title, "Hud_WaitingTitle", 56, ko::TextAnchor::MiddleRight);
    ko::Text& dots =
        Label(Widget("Dots", wait, At({0.5f, 1}, {330, -30}, {80, 80})), 56, ko::TextAnchor::MiddleLeft);
    ko::tween::TypeText(dots, "...", 1.2f).SetLoops(-1);
    hud.nowPlayerCount = &Label(Widget("Count", wait, At({0.5f, 0}, {0, 34}, {600, 90})), 72,
                                ko::TextAnchor::MiddleCenter, kGold);
    hud.nowPlayerCount->text = "(0/0)";
    hud.waitPlayerNode = &wait;

    hud.timeCoutDown = &Label(Widget("Countdown", screen, Centered({0, 200}, {600, 400})), 300,
                              ko::TextAnchor::MiddleCenter, colors.accent);

    ko::GameObject& timeUp = RimPanel("TimeUp", screen, Centered({0, 300}, {760, 170}), kRed);
    LocalLabel(Widget("Text", timeUp, Fill(20)), "Hud_TimesUp", 84, ko::TextAnchor::MiddleCenter, kGold);
    timeUp.SetActive(false);
    hud.timeUpNode = &timeUp;

    ko::GameObject& tip = RimPanel(
        "ModeTips", screen, {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -590}, {940, 150}}, colors.accent);
    ko::Text& tipText = Label(Widget("Text", tip, Fill(24)), 46);
    tipText.wrap = true;
    hud.modeTipsNode = &tip;
    hud.modeTipsText = &tipText;
    tip.SetActive(false);
}

// --- dialogs: leaving, network ---------------------------------------------------------------

void BuildDialogs(GameUIController& hud, ko::GameObject& screen) {
    // The dialog is a child of the dimmed sheet, and the sheet is what the controller gets as
    // confirmNode. Showing only the box would leave the HUD behind it open to touches.
    ko::GameObject& confirm = Dim(screen, "ConfirmNode", 0.6f);
    ko::GameObject& box = RimPanel("Dialog", confirm, Centered({0, 80}, {860, 560}), kRed);
    LocalLabel(Widget("Title", box, At({0.5f, 1}, {0, -50}, {780, 90})), "Hud_Leave_Title", 64);
    ko::Text& body =
        LocalLabel(Widget("Text", box, At({0.5f, 1}, {0, -160}, {760, 120})), "Hud_Leave_Text", 42);
    body.wrap = true;
    body.bold = false;
    // The two buttons are 340 wide around -190 and 190, so 40 stays free between leaving and
    // staying.
    hud.confirmBackBtn =
        &BigButton(box, "ConfirmBackBtn", At({0.5f, 0}, {-190, 50}, {340, 140}), kRed, "Hud_Leave_Yes");
    hud.cancelBtn =
        &BigButton(box, "CancelBtn", At({0.5f, 0}, {190, 50}, {340, 140}), kGreen, "Hud_Leave_No");
    confirm.SetActive(false);
    hud.confirmNode = &confirm;

    // The same build as the leave dialog, but with a single button: there is no way offered to
    // dismiss it and play on.
    ko::GameObject& network = Dim(screen, "NetworkErrorNode", 0.6f);
    ko::GameObject& netBox = RimPanel("Dialog", network, Centered({0, 80}, {860, 440}), kRed);
    LocalLabel(Widget("Title", netBox, At({0.5f, 1}, {0, -60}, {780, 100})), "Hud_NetworkError", 60);
    hud.networkBtn =
        &BigButton(netBox, "NetworkBtn", At({0.5f, 0}, {0, 50}, {460, 140}), kBlue, "Result_Home");
    network.SetActive(false);
    hud.networkErrorNode = &network;
}

// --- the result screens ----------------------------------------------------------------------

void BuildResults(GameUIController& hud, ko::GameObject& screen, const ModeColors& colors) {
    ko::GameObject& win = Dim(screen, "WinPanel", 0.94f);
    ko::GameObject& glow = Widget("Glow", win, Centered({0, 420}, {560, 560}));
    Panel(glow, colors.accent.WithAlpha(0.35f), 280);
    Picture(Widget("Trophy", win, Centered({0, 430}, {360, 360})), kIconTrophy, kGold);
    LocalLabel(Widget("Word", win, Centered({0, 110}, {1000, 200})), "Result_Win", 150,
               ko::TextAnchor::MiddleCenter, kGold);
    LocalLabel(Widget("RankTitle", win, Centered({0, -60}, {600, 70})), "Hud_Rank", 48);
    ko::GameObject& medal = Widget("Medal", win, Centered({0, -210}, {220, 220}));
    Panel(medal, colors.accent, 110);
    hud.winPanelRank = &Label(Widget("Rank", medal, Fill()), 120);
    hud.winBackMainBtn = &BigButton(win, "WinBackMainBtn", Centered({0, -560}, {660, 180}), kGreen,
                                    "Result_Home", &hud.winBackMainLabel);
    auto& rain = Widget("Confetti", win, Fill()).AddComponent<ConfettiRain>();
    (void)rain;
    BuildReplayButtons(win, -395);  // between the medal and the home button
    win.SetActive(false);
    hud.winPanel = &win;

    ko::GameObject& fail = Dim(screen, "FailedPanel", 0.94f);
    ko::GameObject& failGlow = Widget("Glow", fail, Centered({0, 540}, {500, 500}));
    Panel(failGlow, kRed.WithAlpha(0.3f), 250);
    Picture(Widget("Cross", fail, Centered({0, 540}, {290, 290})), kIconEliminated, kRed);
    LocalLabel(Widget("Word", fail, Centered({0, 170}, {1000, 200})), "Result_Lose", 130,
               ko::TextAnchor::MiddleCenter, kRed);
    // The place reached and what ended the match, set when the screen shows.
    hud.failPanelRank =
        &Label(Widget("Rank", fail, Centered({0, 5}, {900, 90})), 64, ko::TextAnchor::MiddleCenter, kGold);
    ko::GameObject& cause = Widget("Cause", fail, Centered({0, -110}, {900, 100}));
    Panel(cause, kPanel, 30);
    hud.failCauseText = &Label(Widget("Text", cause, Fill(14)), 46);
    hud.failCauseText->wrap = true;
    ko::Button& skip = BigButton(fail, "SkipSeasonAdsBtn", Centered({0, -330}, {760, 150}),
                                 ko::Color::Hex(0x8E5CFF), "Result_SkipByVideo", nullptr, kIconVideo);
    skip.gameObject().SetActive(false);
    hud.skipSeasonAdsBtn = &skip;
    hud.retryBtn = &BigButton(fail, "RetryBtn", Centered({0, -340}, {660, 180}), kGreen, "Result_Retry");
    hud.retryBtn->gameObject().SetActive(false);
    hud.failBackMainBtn = &BigButton(fail, "FailBackMainBtn", Centered({0, -570}, {660, 160}), kBlue,
                                     "Result_Home", &hud.failBackMainLabel);
    BuildReplayButtons(fail, -205);  // between the cause and the retry button
    fail.SetActive(false);
    hud.failedPanel = &fail;
}

}  // namespace hud_content

// Has to come first because BuildHud looks the confetti template up by its path and its panels
// name the sprites. The templates are passed as builder functions, so no object is placed in a
// scene here.
void RegisterHudContent() {
    hud_content::RegisterHudSprites();
    ko::Resources::RegisterTemplate(PlayerHud::kTemplatePath, hud_content::StatusBar);
    ko::Resources::RegisterTemplate(hud_content::kConfettiTemplate, hud_content::ConfettiBurst);
}

GameUIController& BuildHud(GameMode mode) {
    using namespace hud_content;
    ModeColors colors = ColorsOf(mode);
    ko::GameObject& root = ko::GameObject::Create("GameUI");
    root.SetActive(false);  // the controller wakes once its panels are in place
    ko::GameObject& screen = ko::GameObject::Create("HudCanvas", &root.transform());
    screen.AddComponent<ko::Canvas>().sortingOrder = 0;

    auto& hud = root.AddComponent<GameUIController>();
    // The overhead name bars attach here, under every panel.
    Widget(PlayerHud::kContainerName, screen, Fill());
    BuildRankList(hud, screen, colors);
    BuildTopBar(hud, screen, colors);
    BuildChat(hud, screen);
    // The mode's own panel, from its folder.
    if (const ModeRow* row = ModeTable::Find(mode); row && row->parts.buildHudPanel) {
        row->parts.buildHudPanel(screen);
        hud.modePanel = screen.GetComponent<HudModePanel>();
    }
    BuildJoystick(hud, screen);
    BuildCentre(hud, screen, colors);
    BuildDialogs(hud, screen);
    BuildResults(hud, screen, colors);

    // Hidden in the modes where ranking by progress means nothing; the season hides the last two.
    for (const char* name : {"RankNode", "Playing", "Survived", "Eliminated", "MyRank"})
        hud.tugWarHideNode.emplace_back(
            screen.transform().Find(name) ? &screen.transform().Find(name)->gameObject() : nullptr);

    // The tip, the clock and the lobby panel give way to what the mode marks as its play area;
    // each keeps out of the top bar and the rank rows above it, and most of the chat feed below.
    auto& placer = root.AddComponent<KeepClearPlacer>();
    auto rectOf = [](const ko::Ref<ko::GameObject>& node) {
        return ko::Ref<ko::RectTransform>(node ? node->GetComponent<ko::RectTransform>() : nullptr);
    };
    // The tip may pass over the chat feed (for its three seconds) rather than over the play.
    placer.lanes.push_back({{rectOf(hud.modeTipsNode)}, 180, 505});
    placer.lanes.push_back({{rectOf(hud.gameTimeNode)}, 700, 40});
    placer.lanes.push_back({{rectOf(hud.waitPlayerNode)}, 560, 505});
    // The mode panels stay over the banner and under the tip's place.
    if (hud.modePanel) {
        for (const auto& panel : hud.modePanel->KeptClear())
            placer.lanes.push_back({{rectOf(panel)}, 170, 700});
        // Panels that stay put (the fight's health bars): the tip keeps off them.
        for (const auto& panel : hud.modePanel->FixedPanels()) placer.fixedPanels.push_back(rectOf(panel));
    }
    // The chat feed and the counters have nowhere else to go: they fade while they cover the play.
    placer.lanes.push_back({{rectOf(hud.chatNode)}, 0, 0, KeepClearPlacer::kCoveringAlpha});
    for (size_t i = 1; i <= 3 && i < hud.tugWarHideNode.size(); ++i)
        placer.lanes.push_back({{rectOf(hud.tugWarHideNode[i])}, 0, 0, KeepClearPlacer::kCoveringAlpha});

    hud.audioSource = &root.AddComponent<ko::AudioSource>();
    hud.winSound = Jingle();
    hud.confettiFXTemplate = ko::Resources::Template(kConfettiTemplate);
    root.SetActive(true);
    return hud;
}
