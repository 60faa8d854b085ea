// "Watch again" and "Save clip" on the result panels: a row of two smaller buttons between the
// panel's own buttons and the banner, and one line for how the clip is doing where the panel
// has room for it.
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "ui/result_replay.h"

namespace hud_content {

namespace {

constexpr float kRowY = -725;  // under the home button (its bottom at -650), over the banner
const ko::Vector2 kButtonSize{470, 120};
const ko::Color kReplayFace = ko::Color::Hex(0x5B6CFF);

ko::Button& SmallButton(ko::GameObject& parent, const std::string& name, float x, const std::string& key,
                        const char* icon) {
    ko::GameObject& obj = Widget(name, parent, Centered({x, kRowY}, kButtonSize));
    ko::Button& button = FaceButton(obj, kReplayFace);
    const float iconSize = kButtonSize.y - 44;
    Picture(Widget("Icon", obj, At({0, 0.5f}, {28, 0}, {iconSize, iconSize})), icon);
    const float textLeft = iconSize + 30;
    Widget("Caption", obj, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {textLeft / 2, 0}, {-30 - textLeft, 0}});
    LocalLabel(obj.transform().Find("Caption")->gameObject(), key, 44);
    return button;
}

}  // namespace

void BuildReplayButtons(ko::GameObject& panel, float statusY) {
    ko::GameObject& row = Widget("ReplayButtons", panel, Fill());
    auto& buttons = row.AddComponent<ResultReplayButtons>();
    buttons.watchAgainBtn = &SmallButton(row, "WatchAgainBtn", -250, "Result_WatchAgain", kIconVideo);
    buttons.saveClipBtn = &SmallButton(row, "SaveClipBtn", 250, "Result_SaveClip", kIconCard);
    buttons.clipStatus = &Label(Widget("ClipStatus", row, Centered({0, statusY}, {960, 56})), 40,
                                ko::TextAnchor::MiddleCenter);
}

}  // namespace hud_content
