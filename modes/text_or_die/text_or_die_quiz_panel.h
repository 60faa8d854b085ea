#pragma once
// The quiz card in the lower third: the question with its number, two big answer buttons and
// a status line. A view only: the stage controller decides what it shows and what a press
// means (onAnswer gets the side, 0 left or 1 right).
#include <array>
#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class TextOrDieQuizPanel : public ko::Component {
public:
    ko::Ref<ko::GameObject> panelNode;
    ko::Ref<ko::Text> headerText, questionText, statusText;
    std::array<ko::Ref<ko::Button>, 2> answerButtons;
    std::array<ko::Ref<ko::Text>, 2> answerTexts;
    std::array<ko::Color, 2> answerColors{ko::Color::white(), ko::Color::white()};
    ko::Color rightColor = ko::Color::Hex(0x35C759);
    ko::Color wrongColor = ko::Color::Hex(0xF2564B);

    std::function<void(int side)> onAnswer;

    void Hide();
    void ShowQuestion(const std::string& header, const std::string& question,
                      const std::array<std::string, 2>& answers, const std::string& status);
    void SetStatus(const std::string& status);
    // No more presses (the round is over).
    void Lock();
    // Shows the outcome: the right side turns green, a wrong choice red.
    void MarkAnswer(int chosenSide, int rightSide);

    bool IsShowingQuestion() const;

    void Awake() override;

private:
    void Press(int side);
    ko::Tween popTween_, pulseTween_;
};
