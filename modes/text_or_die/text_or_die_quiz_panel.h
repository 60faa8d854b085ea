#pragma once
// The quiz card in the lower third: the question with its place in the round, the answer
// timer, two big answer buttons, a status line, and the verdict stamped over the pool after
// an answer (green for right, red with a shake of the card for wrong). A view only: the stage controller
// decides what it shows and what a press means (onAnswer gets the side, 0 left or 1 right).
#include <array>
#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

class TextOrDieQuizPanel : public ko::Component {
public:
    ko::Ref<ko::GameObject> panelNode;
    ko::Ref<ko::Text> headerText, questionText, statusText;
    ko::Ref<ko::RectTransform> card;  // shakes on a wrong answer
    ko::Ref<ko::Image> timerFill;     // drains over the answer time
    ko::Ref<ko::Text> timerText;      // whole seconds left
    ko::Ref<ko::Text> verdictText;
    std::array<ko::Ref<ko::Button>, 2> answerButtons;
    std::array<ko::Ref<ko::Text>, 2> answerTexts;
    std::array<ko::Color, 2> answerColors{ko::Color::white(), ko::Color::white()};
    ko::Color rightColor = ko::Color::Hex(0x35C759);
    ko::Color wrongColor = ko::Color::Hex(0xF2564B);
    ko::Color hurryColor = ko::Color::Hex(0xFFC940);

    std::function<void(int side)> onAnswer;

    void Hide();
    void ShowQuestion(const std::string& header, const std::string& question,
                      const std::array<std::string, 2>& answers, const std::string& status);
    void SetStatus(const std::string& status);
    // The answer timer: `fraction` of the time left (1 full), `seconds` left.
    void SetTimer(float fraction, float seconds);
    // The outcome of the question, stamped large over the pool.
    void ShowVerdict(bool right, const std::string& text);
    // No more presses (the round is over).
    void Lock();
    // Shows the outcome: the right side turns green, a wrong choice red.
    void MarkAnswer(int chosenSide, int rightSide);

    bool IsShowingQuestion() const;

    void Awake() override;
    void Update() override;

private:
    void Press(int side);
    ko::Tween popTween_, pulseTween_;
    float shakeLeft_ = 0;
    float cardX_ = 0;
    int questionSize_ = 0, answerSize_ = 0, verdictSize_ = 0;  // design font sizes
    ko::Color statusColor_ = ko::Color::Hex(0x9FE8F5);
};
