// The quiz card: under the HUD's canvas (the result screens cover it), in the lower third
// where the thumb is, above the chat feed. The question with its number on a dark card, the
// status line over it, and the two answers on big buttons in the mode's two colours.
#include "content/hud/hud_widgets.h"
#include "modes/text_or_die/text_or_die_parts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_sprites.h"

namespace text_or_die_content {

namespace {

using hud_content::Box;

const ko::Color kGold = ko::Color::Hex(0xFFC940);

Box CentredAtBottom(ko::Vector2 position, ko::Vector2 size) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, position, size};
}

ko::Button& AnswerButton(ko::GameObject& parent, const char* name, float x, ko::Color face,
                         ko::Ref<ko::Text>& label) {
    ko::GameObject& obj = hud_content::Widget(name, parent, CentredAtBottom({x, 640}, {480, 200}));
    ko::Button& button = hud_content::FaceButton(obj, face);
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

    ko::GameObject& card = hud_content::Widget("Card", node, CentredAtBottom({0, 885}, {984, 250}));
    hud_content::Panel(card, kMagenta.WithAlpha(0.95f), 30);
    hud_content::Panel(hud_content::Widget("Fill", card, hud_content::Fill(6)), ko::kPanelColor, 26);
    ko::Text& header = hud_content::Label(
        hud_content::Widget("Header", card, hud_content::At({0.5f, 1}, {0, -14}, {900, 48})), 38,
        ko::TextAnchor::MiddleCenter, kGold);
    ko::Text& question = hud_content::Label(
        hud_content::Widget("Question", card, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-70, -110}}), 48);
    question.wrap = true;

    ko::Text& status = hud_content::Label(
        hud_content::Widget("Status", card, hud_content::At({0.5f, 0}, {0, 14}, {900, 46})), 36,
        ko::TextAnchor::MiddleCenter, ko::Color::Hex(0x9FE8F5));

    auto& panel = canvasObj.AddComponent<TextOrDieQuizPanel>();
    panel.panelNode = &node;
    panel.headerText = &header;
    panel.questionText = &question;
    panel.statusText = &status;
    panel.answerColors = {kMagenta, kLime};
    panel.answerButtons[0] = &AnswerButton(node, "AnswerLeft", -250, kMagenta, panel.answerTexts[0]);
    panel.answerButtons[1] = &AnswerButton(node, "AnswerRight", 250, kLime, panel.answerTexts[1]);
    canvasObj.SetActive(true);
    return panel;
}

}  // namespace text_or_die_content
