// The quiz card: under the HUD's canvas (the result screens cover it), in the lower third
// where the thumb is, above the chat feed. The question with its place in the round and its
// answer timer on a dark card, the status line under it, the verdict stamped over the pool,
// and the two answers on big white-rimmed buttons in colours the lime deck does not have.
#include "content/hud/hud_sprites.h"
#include "content/hud/hud_widgets.h"
#include "modes/text_or_die/text_or_die_parts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_sprites.h"

namespace text_or_die_content {

namespace {

using hud_content::Box;

const ko::Color kGold = ko::Color::Hex(0xFFC940);
const ko::Color kRoyal = ko::Color::Hex(0x3D5AFE);

Box CentredAtBottom(ko::Vector2 position, ko::Vector2 size) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, position, size};
}

ko::Button& AnswerButton(ko::GameObject& parent, const char* name, float x, ko::Color face,
                         ko::Ref<ko::Text>& label) {
    // A white rim and a dark lip make the button stand off any floor behind it.
    ko::GameObject& lip =
        hud_content::Widget(std::string(name) + "Lip", parent, CentredAtBottom({x, 632}, {484, 204}));
    hud_content::Panel(lip, ko::Color(0.05f, 0.05f, 0.08f, 0.6f), 36);
    ko::GameObject& rim =
        hud_content::Widget(std::string(name) + "Rim", parent, CentredAtBottom({x, 642}, {484, 204}));
    hud_content::Panel(rim, ko::Color::white(), 36);
    ko::GameObject& obj = hud_content::Widget(name, rim, hud_content::Fill(7));
    ko::Image& image = hud_content::Panel(obj, face, 30);  // rounded like its rim
    image.raycastTarget = true;
    ko::Button& button = obj.AddComponent<ko::Button>();
    ko::Text& text = hud_content::Label(hud_content::Widget("Answer", obj, hud_content::Fill(22)), 56);
    text.wrap = true;
    label = &text;
    return button;
}

}  // namespace

TextOrDieQuizPanel& BuildQuizCanvas() {
    ko::GameObject& canvasObj = ko::GameObject::Create("QuizCanvas");
    canvasObj.SetActive(false);  // the panel wakes with its references in place
    canvasObj.AddComponent<ko::Canvas>().sortingOrder = -1;

    ko::GameObject& node = hud_content::Widget("QuizNode", canvasObj, hud_content::Fill());

    ko::GameObject& card = hud_content::Widget("Card", node, CentredAtBottom({0, 920}, {984, 300}));
    hud_content::Panel(card, kMagenta.WithAlpha(0.95f), 30);
    hud_content::Panel(hud_content::Widget("Fill", card, hud_content::Fill(6)), ko::kPanelColor, 26);
    ko::Text& header =
        hud_content::Label(hud_content::Widget("Header", card, hud_content::At({0, 1}, {40, -16}, {700, 50})),
                           40, ko::TextAnchor::MiddleLeft, kGold);
    // The answer timer: a bar that drains from green to red and the seconds left.
    ko::GameObject& track = hud_content::Widget("Timer", card, hud_content::At({0, 1}, {40, -76}, {800, 24}));
    hud_content::Panel(track, ko::Color(0.02f, 0.03f, 0.05f, 0.8f), 12);
    ko::Image& fill = hud_content::Picture(hud_content::Widget("Fill", track, hud_content::Fill(3)),
                                           hud_content::kBarWhite, kLime);
    fill.type = ko::ImageType::Filled;
    fill.fillMethod = ko::FillMethod::Horizontal;
    ko::Text& seconds = hud_content::Label(
        hud_content::Widget("Seconds", card, hud_content::At({1, 1}, {-34, -44}, {100, 80})), 64,
        ko::TextAnchor::MiddleRight, kLime);
    ko::Text& question = hud_content::Label(
        hud_content::Widget("Question", card, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -14}, {-70, -172}}), 48);
    question.wrap = true;

    ko::Text& status = hud_content::Label(
        hud_content::Widget("Status", card, hud_content::At({0.5f, 0}, {0, 14}, {900, 46})), 36,
        ko::TextAnchor::MiddleCenter, ko::Color::Hex(0x9FE8F5));

    // The verdict takes the answered question's place on the card.
    ko::Text& verdict = hud_content::Label(
        hud_content::Widget("Verdict", card, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -14}, {-70, -172}}), 110);
    verdict.outlineWidth = 6;

    auto& panel = canvasObj.AddComponent<TextOrDieQuizPanel>();
    panel.panelNode = &node;
    panel.headerText = &header;
    panel.questionText = &question;
    panel.statusText = &status;
    panel.card = card.GetComponent<ko::RectTransform>();
    panel.timerFill = &fill;
    panel.timerText = &seconds;
    panel.verdictText = &verdict;
    panel.answerColors = {kMagenta, kRoyal};
    panel.answerButtons[0] = &AnswerButton(node, "AnswerLeft", -250, kMagenta, panel.answerTexts[0]);
    panel.answerButtons[1] = &AnswerButton(node, "AnswerRight", 250, kRoyal, panel.answerTexts[1]);
    canvasObj.SetActive(true);
    return panel;
}

}  // namespace text_or_die_content
