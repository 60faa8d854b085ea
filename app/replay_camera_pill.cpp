/*
 * Builds the label that names the replay camera's current view and keeps it in step with the
 * camera. Create makes it hidden, Show switches it and rewrites its text only on a change, and
 * Contains tells the camera whether a tap landed on it.
 */
#include "app/replay_camera_pill.h"

#include "content/hud/hud_widgets.h"
#include "core/localization/language_setting.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/text_fit.h"

namespace {

constexpr float kWidth = 460;
constexpr int kFontSize = 30;

}  // namespace

ReplayCameraPill& ReplayCameraPill::Create() {
    using namespace hud_content;
    ko::GameObject& root = ko::GameObject::Create("ReplayCamera");
    root.AddComponent<ko::Canvas>().sortingOrder = 50;  // with the replay's badge: over the HUD, under an ad
    // Under the badge; only the pill itself takes a pointer (and the replay, not the game, reads it).
    ko::GameObject& pill = Widget("Pill", root, At({0.5f, 1}, {0, -825}, {kWidth, 60}));
    Panel(pill, ko::Color::Hex(0x1B2233).WithAlpha(0.82f), 30);
    ko::Text& line = Label(Widget("Line", pill, Fill(8)), kFontSize);
    auto& self = root.AddComponent<ReplayCameraPill>();
    self.pill = &pill;
    self.line = &line;
    // Agrees with `shown_`, which starts false, so the first Show(true) sees a change and
    // activates the pill.
    pill.SetActive(false);
    return self;
}

void ReplayCameraPill::Show(bool shown, ReplayCamera::View view) {
    if (!pill || !line) return;
    if (shown != shown_) pill->SetActive(shown);
    shown_ = shown;
    // `view_` starts as Player, so without `written_` a first call with Player would look
    // unchanged and leave the line without its text.
    if (written_ && view == view_) return;
    written_ = true;
    view_ = view;
    const char* key = view == ReplayCamera::View::Player ? "Replay_CameraPlayer" : "Replay_CameraAction";
    text_fit::SetShrunk(*line, LanguageSetting::GetString(key), kFontSize, kWidth - 24);
}

// A hidden pill contains no point, so taps there are not taken for the camera.
bool ReplayCameraPill::Contains(ko::Vector2 screen) const {
    if (!shown_ || !pill) return false;
    auto* rect = pill->GetComponent<ko::RectTransform>();
    return rect && rect->ContainsScreenPoint(screen);
}
