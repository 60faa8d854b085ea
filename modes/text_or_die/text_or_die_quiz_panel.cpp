/*
 * Shows one question at a time on the card and turns a click or a key press into a side number for
 * onAnswer; it never judges the answer itself. ShowQuestion undoes what the last outcome left
 * behind, then MarkAnswer and ShowVerdict put the card into its outcome state until the next
 * ShowQuestion or Hide. Awake needs the references already assigned, since it wires the buttons
 * and records the card's resting place and the design font sizes. Update reads the keyboard and
 * plays the shake that a wrong verdict starts.
 */
#include "modes/text_or_die/text_or_die_quiz_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"
#include "ui/text_fit.h"

namespace {

constexpr float kShakeSeconds = 0.45f;

// The largest font from `designSize` down at which the wrapped text fits its box.
void Fit(const ko::Ref<ko::Text>& label, const std::string& text, int designSize) {
    // A label with no rect, or a design size still at 0 because Awake has not read it, gets the
    // text unfitted.
    if (!label) return;
    auto* rect = label->GetComponent<ko::RectTransform>();
    if (!rect || designSize <= 0) {
        label->text = text;
        return;
    }
    text_fit::SetShrunkWrapped(*label, text, designSize, rect->size().y);
}

ko::Image* FaceOf(const ko::Ref<ko::Button>& button) {
    return button ? button->GetComponent<ko::Image>() : nullptr;
}

}  // namespace

void TextOrDieQuizPanel::Awake() {
    ko::Ref<TextOrDieQuizPanel> self(this);
    for (int side = 0; side < 2; ++side) {
        if (!answerButtons[size_t(side)]) continue;
        answerButtons[size_t(side)]->onClick.Connect([self, side] {
            if (self) self->Press(side);
        });
    }
    // Only the node is switched off. In the quiz canvas this component sits on the node's parent,
    // so hiding the card does not deactivate the component.
    if (panelNode) panelNode->SetActive(false);
    if (verdictText) verdictText->gameObject().SetActive(false);
    // These values are read once, before the shake moves the card and before fitting can shrink a
    // font. Otherwise one long question would set the starting size for the next. Both answers
    // share the left label's size.
    if (card) cardX_ = card->anchoredPosition.x;
    if (questionText) questionSize_ = questionText->fontSize;
    if (answerTexts[0]) answerSize_ = answerTexts[0]->fontSize;
}

// Clicks and keys both end here, so the tap sound and the callback are the same for either.
void TextOrDieQuizPanel::Press(int side) {
    ko::AudioSystem::PlayClip(ko::Resources::Load<ko::AudioClip>(std::string(ko::sounds::kTap)));
    if (onAnswer) onAnswer(side);
}

void TextOrDieQuizPanel::Hide() {
    popTween_.Kill();
    pulseTween_.Kill();
    if (panelNode) panelNode->SetActive(false);
}

void TextOrDieQuizPanel::ShowQuestion(const std::string& header, const std::string& question,
                                      const std::array<std::string, 2>& answers, const std::string& status) {
    if (headerText) headerText->text = header;
    Fit(questionText, question, questionSize_);
    for (size_t side = 0; side < 2; ++side) {
        Fit(answerTexts[side], answers[side], answerSize_);
        // Reopens the buttons that Lock closed and, on the next line, puts back the face colours
        // that MarkAnswer replaced.
        if (answerButtons[side]) answerButtons[side]->interactable = true;
        if (ko::Image* face = FaceOf(answerButtons[side])) face->color = answerColors[side];
    }
    SetStatus(status);
    if (statusText) statusText->color = statusColor_;
    if (verdictText) verdictText->gameObject().SetActive(false);
    if (questionText) questionText->gameObject().SetActive(true);
    if (!panelNode) return;
    panelNode->SetActive(true);
    // The card lands with a pop; the status line keeps pulsing while the water rises.
    popTween_.Kill();
    // The old pop is killed first, or it would go on writing its own scale over this starting
    // value.
    panelNode->transform().SetLocalScale({0.6f, 0.6f, 1});
    popTween_ = ko::tween::Scale(panelNode->transform(), ko::Vector3::one(), 0.3f).SetEase(ko::Ease::OutQuad);
    if (statusText) {
        pulseTween_.Kill();
        statusText->transform().SetLocalScale(ko::Vector3::one());
        // Half a second out and half a second back, without end. It stops only when killed, which
        // Hide, ShowVerdict and MarkAnswer do.
        pulseTween_ = ko::tween::Scale(statusText->transform(), {1.08f, 1.08f, 1}, 0.5f)
                          .SetLoops(-1, ko::LoopType::Yoyo);
    }
}

void TextOrDieQuizPanel::SetStatus(const std::string& status) {
    if (statusText) statusText->text = status;
}

void TextOrDieQuizPanel::SetTimer(float fraction, float seconds) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // Both limits are exclusive: with 10 seconds to answer, the bar is green above 5, yellow from
    // 5 down to just above 2.5, and red from 2.5 on.
    ko::Color tint = fraction > 0.5f ? rightColor : fraction > 0.25f ? hurryColor : wrongColor;
    if (timerFill) {
        timerFill->SetFillAmount(fraction);
        timerFill->color = tint;
    }
    if (timerText) {
        // Rounds up, so 2.1 seconds reads 3 and the display reaches 0 only when no time is left.
        timerText->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds))));
        timerText->color = tint;
    }
}

void TextOrDieQuizPanel::ShowVerdict(bool right, const std::string& text) {
    pulseTween_.Kill();
    if (statusText) {
        statusText->transform().SetLocalScale(ko::Vector3::one());
        // The word stays here only on a panel without a stamp; with one, the line is cleared again
        // below.
        statusText->text = text;
        statusText->color = right ? rightColor : wrongColor;
    }
    if (verdictText) {
        // The stamp covers the question; the status line under it keeps the word small.
        if (questionText) questionText->gameObject().SetActive(false);
        if (statusText) statusText->text.clear();
        // One line inside the question's box in every language; the stamp grows into that
        // box rather than shrinking from beyond it, so it never spills over the timer.
        if (verdictSize_ <= 0) verdictSize_ = verdictText->fontSize;
        // Fits by width because the stamp is a single line, while Fit goes by the height of
        // wrapped text.
        if (auto* rect = verdictText->GetComponent<ko::RectTransform>())
            text_fit::SetShrunk(*verdictText, text, verdictSize_, rect->size().x);
        else
            verdictText->text = text;
        verdictText->color = right ? rightColor : wrongColor;
        verdictText->gameObject().SetActive(true);
        ko::Transform& t = verdictText->transform();
        // The stamp's tween is not kept in a field, so a running one is stopped through its target
        // before the scale is reset.
        ko::tween::KillTweensOf(t);
        t.SetLocalScale({0.55f, 0.55f, 1});
        ko::tween::Scale(t, ko::Vector3::one(), 0.22f).SetEase(ko::Ease::OutQuad);
    }
    ko::AudioSystem::PlayClip(
        ko::Resources::Load<ko::AudioClip>(std::string(right ? ko::sounds::kBeepGo : ko::sounds::kLose)));
    if (!right) shakeLeft_ = kShakeSeconds;
}

void TextOrDieQuizPanel::Update() {
    // On a keyboard the arrows (or A and D) pick the answer on their side.
    if (IsShowingQuestion()) {
        int side = ko::Input::GetKeyDown(ko::Key::Left) || ko::Input::GetKeyDown(ko::Key::A)    ? 0
                   : ko::Input::GetKeyDown(ko::Key::Right) || ko::Input::GetKeyDown(ko::Key::D) ? 1
                                                                                                : -1;
        // A key press does not pass through the button, so its state is checked here. The card
        // stays visible after an answer, and without this check a key could still call Press on a
        // locked button.
        if (side >= 0 && answerButtons[size_t(side)] && answerButtons[size_t(side)]->IsInteractable())
            Press(side);
    }
    if (!card || shakeLeft_ <= 0) return;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - ko::Time::deltaTime());
    float t = 1.0f - shakeLeft_ / kShakeSeconds;
    // Four full swings that fade out. At t = 0.0625 the sine is 1 and the card is about 24 units
    // to the right; at t = 1 the offset is 0, so it ends at its resting place.
    card->anchoredPosition.x = cardX_ + 26.0f * std::sin(t * 8.0f * ko::kPi) * (1.0f - t);
}

void TextOrDieQuizPanel::Lock() {
    for (auto& button : answerButtons)
        if (button) button->interactable = false;
}

void TextOrDieQuizPanel::MarkAnswer(int chosenSide, int rightSide) {
    Lock();
    pulseTween_.Kill();
    if (statusText) statusText->transform().SetLocalScale(ko::Vector3::one());
    for (int side = 0; side < 2; ++side) {
        // The verdict colours show as they are, not greyed like a switched-off button.
        if (answerButtons[size_t(side)]) answerButtons[size_t(side)]->disabledColor = ko::Color::white();
        ko::Image* face = FaceOf(answerButtons[size_t(side)]);
        if (!face) continue;
        // The right side is tested first, so a correct choice turns green. With right 1 and chosen
        // 0, button 1 is green and button 0 red; with both 0, button 1 only fades.
        if (side == rightSide) {
            face->color = rightColor;
        } else if (side == chosenSide) {
            face->color = wrongColor;
        } else {
            face->color = answerColors[size_t(side)].WithAlpha(0.4f);
        }
    }
    // The chosen button gives a small bounce so the press reads even when it was wrong.
    if (chosenSide >= 0 && chosenSide < 2 && answerButtons[size_t(chosenSide)]) {
        ko::Transform& t = answerButtons[size_t(chosenSide)]->transform();
        t.SetLocalScale({1.12f, 1.12f, 1});
        ko::tween::Scale(t, ko::Vector3::one(), 0.25f).SetEase(ko::Ease::OutQuad);
    }
}

bool TextOrDieQuizPanel::IsShowingQuestion() const {
    // Stays true after a verdict, until the node or a parent is switched off, so it does not mean
    // that an answer is still accepted.
    return panelNode && panelNode->activeInHierarchy();
}
