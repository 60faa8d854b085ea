/*
 * Connects a result panel's two buttons to the engine's ResultReplay and reports the clip's
 * progress in a line of text. Start decides once whether the buttons show; after an accepted save
 * press, Update polls the clip state and ShowState redraws the line when it changes. The service
 * is looked up anew at each use, so no pointer to it is kept.
 */
#include "ui/result_replay.h"

#include "core/localization/language_setting.h"
#include "platform/engine/format.h"
#include "ui/text_fit.h"

namespace {
constexpr int kStatusFont = 40;
constexpr float kStatusWidth = 960;  // the line's box on the panel
}  // namespace

ResultReplay* ResultReplayButtons::Service() const {
    ResultReplay* service = ko::Engine::Current().FindSystem<ResultReplay>();
    return service && service->available() ? service : nullptr;
}

void ResultReplayButtons::Start() {
    bool on = Service() != nullptr;
    for (const auto& button : {watchAgainBtn, saveClipBtn})
        if (button) button->gameObject().SetActive(on);
    if (clipStatus) clipStatus->gameObject().SetActive(false);
    if (!on) return;
    if (watchAgainBtn)
        watchToken_ = watchAgainBtn->onClick.Connect([this] {
            if (ResultReplay* s = Service()) s->watchAgain();
        });
    if (saveClipBtn)
        clipToken_ = saveClipBtn->onClick.Connect([this] {
            ResultReplay* s = Service();
            // Asked afresh, because the button is only greyed at the next Update; a press before
            // that must not start a second clip.
            if (!s || s->clipState() == ResultReplay::Clip::Making) return;
            asked_ = s->saveClip();
            // With asked_ false Update does not poll, so this message stays until a later press is
            // accepted.
            if (!asked_) ShowState(ResultReplay::Clip::Failed);
        });
}

void ResultReplayButtons::OnDestroy() {
    if (watchAgainBtn) watchAgainBtn->onClick.Disconnect(watchToken_);
    if (saveClipBtn) saveClipBtn->onClick.Disconnect(clipToken_);
}

void ResultReplayButtons::Update() {
    if (!asked_) return;
    if (ResultReplay* s = Service()) {
        ResultReplay::Clip state = s->clipState();
        if (state != shown_) ShowState(state);
    }
}

void ResultReplayButtons::ShowState(ResultReplay::Clip state) {
    shown_ = state;
    if (saveClipBtn) saveClipBtn->interactable = state != ResultReplay::Clip::Making;
    if (!clipStatus) return;
    std::string text;
    switch (state) {
        case ResultReplay::Clip::None:
            break;
        case ResultReplay::Clip::Making:
            text = LanguageSetting::GetString("Result_ClipSaving");
            break;
        case ResultReplay::Clip::Saved: {
            ResultReplay* s = Service();
            text =
                ko::Format(LanguageSetting::GetString("Result_ClipSaved"), s ? s->clipName() : std::string());
            break;
        }
        case ResultReplay::Clip::Failed:
            text = LanguageSetting::GetString("Result_ClipFailed");
            break;
    }
    clipStatus->gameObject().SetActive(!text.empty());
    // Long translations or file names shrink point by point from 40, down to 13 (40 / 3) at the
    // least.
    text_fit::SetShrunk(*clipStatus, text, kStatusFont, kStatusWidth);
}
