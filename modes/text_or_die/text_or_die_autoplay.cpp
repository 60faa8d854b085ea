/*
 * Polls the stage every frame and queues a tap on the right answer once its delays have passed. A
 * timestamp of -1 means that nothing has been recorded yet.
 */
#include "modes/text_or_die/text_or_die_autoplay.h"

#include "modes/text_or_die/text_or_die_stage_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/ui_testing.h"

void TextOrDieAutoplay::Update() {
    TextOrDieStageManager* stage = TextOrDieStageManager::instance;
    if (!stage || !stage->IsQuestionUp() || !stage->quizPanel) {
        // Forgetting the time gives the next question its own full reading delay.
        questionSeenAt_ = -1;
        return;
    }
    const auto& button = stage->quizPanel->answerButtons[size_t(stage->rightSide())];
    if (!button || !button->IsInteractable()) return;
    double now = ko::Time::timeAsDouble();
    // The clock starts on the first frame the button can be pressed: seen at 10.0, it is tapped at
    // 11.2 and, if still pressable, again at 11.7.
    if (questionSeenAt_ < 0) questionSeenAt_ = now;
    if (now - questionSeenAt_ < readSeconds) return;
    if (lastTapAt_ >= 0 && now - lastTapAt_ < retrySeconds) return;
    ko::ui::QueueTap(ko::ui::ScreenCenter(*button));
    lastTapAt_ = now;
    ++taps_;
}

TextOrDieAutoplay& AttachTextOrDieAutoplay() {
    return ko::GameObject::Create("TextOrDieAutoplay").AddComponent<TextOrDieAutoplay>();
}
