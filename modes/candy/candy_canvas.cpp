// The candy's own interface, on a canvas under the HUD's result screens: the piece-taking
// gauge (a dial with its zones, the swinging pointer and a big stop button) above the candy,
// and the stage panel (the stage number under the clock, and the settings corner).
#include <string>

#include "content/hud/hud_parts.h"
#include "content/hud/hud_widgets.h"
#include "modes/candy/candy_parts.h"
#include "modes/candy/candy_trace_hint.h"
#include "modes/candy/point_rotate.h"
#include "modes/candy/ui_stage_director.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_sprites.h"

namespace candy_content {

namespace {

using hud_content::At;
using hud_content::Box;
using hud_content::Centered;
using hud_content::Fill;
using hud_content::Widget;

const ko::Color kZoneGreen = ko::Color::Hex(0x35C759);
const ko::Color kZoneGold = ko::Color::Hex(0xFFC940);
const ko::Color kZoneRed = ko::Color::Hex(0xF2564B);
const ko::Color kDial = ko::Color::Hex(0x1B1420);

// An arc of the dial's ring from -limit to +limit degrees about the top.
ko::Image& Arc(ko::GameObject& parent, const std::string& name, float limit, ko::Color color,
               float diameter) {
    ko::GameObject& obj = Widget(name, parent, Centered({}, {diameter, diameter}));
    ko::Image& img = hud_content::Picture(obj, ko::kCircleSpritePath, color);
    img.type = ko::ImageType::Filled;
    img.fillMethod = ko::FillMethod::Radial360;
    img.fillOrigin = static_cast<int>(ko::Origin360::Top);
    img.fillClockwise = true;
    img.SetFillAmount(2.0f * limit / 360.0f);
    obj.transform().SetLocalEulerAngles({0, 0, limit});
    img.raycastTarget = false;
    return img;
}

// One zone set: the red ends, the gold and the green middle, and the dark hub that turns the
// pies into a ring.
ko::Image& ZoneSet(ko::GameObject& dial, int set, float inner, float outer) {
    ko::GameObject& obj = Widget("Zones" + std::to_string(set), dial, Fill());
    const float limits[3][2] = {{34, 61}, {22, 45}, {11, 34}};
    ko::Image& red = Arc(obj, "Red", 61, kZoneRed, outer * 2);
    Arc(obj, "Gold", limits[set][1], kZoneGold, outer * 2);
    Arc(obj, "Green", limits[set][0], kZoneGreen, outer * 2);
    ko::Image& hub = hud_content::Picture(Widget("Hub", obj, Centered({}, {inner * 2, inner * 2})),
                                          ko::kCircleSpritePath, kDial);
    hub.raycastTarget = false;
    return red;
}

PointRotate& BuildGauge(ko::GameObject& canvas) {
    // The gauge listens from the start; only its panel hides until a piece is taken.
    ko::GameObject& holder = Widget("PointRotate", canvas, Fill());
    // Between the rank rows and the candy, which the camera has lowered to make room.
    ko::GameObject& node = Widget("PointNode", holder, At({0.5f, 0}, {0, 930}, {800, 470}));
    hud_content::Panel(node, ko::kPanelColor, 36);
    hud_content::LocalLabel(Widget("Title", node, At({0.5f, 1}, {0, -12}, {760, 52})), "Hud_Candy_Piece", 38);

    // Only the dial's upper half swings; its middle holds the stop button.
    ko::GameObject& dial = Widget("Dial", node, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 135}, {500, 500}});
    auto& gauge = holder.AddComponent<PointRotate>();
    for (int set = 0; set < 3; ++set) {
        ko::Image& zones = ZoneSet(dial, set, 118, 250);
        gauge.mBgImage.emplace_back(&zones);
        zones.gameObject().SetActive(set == 0);
    }
    ko::GameObject& pointer =
        Widget("Pointer", dial, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0, 0}, {14, 240}});
    hud_content::Panel(pointer, ko::Color::white(), 7).raycastTarget = false;
    gauge.mPoint = pointer.GetComponent<ko::RectTransform>();

    ko::GameObject& stop = Widget("StopButton", dial, Centered({0, -8}, {230, 104}));
    ko::Button& button = hud_content::FaceButton(stop, kPink);
    hud_content::LocalLabel(Widget("Label", stop, Fill()), "Hud_Candy_Stop", 46);
    gauge.pointStopBtn = &button;
    gauge.pointNode = &node;
    node.SetActive(false);
    return gauge;
}

UIStageDirector& BuildDirector(ko::GameObject& canvas) {
    ko::GameObject& panel = Widget("StagePanel", canvas, Fill());
    panel.SetActive(false);  // the director wakes with its panels in place
    // The stage number, small, under the clock pill.
    ko::GameObject& tag = Widget("Stage", panel, At({0.5f, 1}, {0, -200}, {230, 56}));
    hud_content::Panel(tag, kPink.WithAlpha(0.85f), 28);
    ko::Text& stageText = hud_content::Label(Widget("Text", tag, Fill()), 34);

    // Win / failed panels of a stage played on its own (the match shows the HUD's instead).
    ko::GameObject& win = Widget("WinPanel", panel, Centered({0, 200}, {700, 200}));
    hud_content::Panel(win, ko::kPanelColor, 30);
    hud_content::LocalLabel(Widget("Text", win, Fill()), "Hud_Survived", 60);
    ko::GameObject& failed = Widget("FailedPanel", panel, Centered({0, 200}, {700, 200}));
    hud_content::Panel(failed, ko::kPanelColor, 30);
    hud_content::LocalLabel(Widget("Text", failed, Fill()), "Hud_Eliminated", 60);

    // The settings corner: the vibration switch.
    ko::GameObject& settings = Widget("SettingPanel", panel, At({1, 1}, {-48, -420}, {420, 120}));
    hud_content::Panel(settings, ko::kPanelColor, 24);
    ko::GameObject& vib = Widget("Vibrate", settings, Fill(12));
    ko::Button& vibButton = hud_content::FaceButton(vib, ko::Color::Hex(0x35C759));
    hud_content::LocalLabel(Widget("Text", vib, Fill()), "Home_Vibration", 40);
    ko::GameObject& off = Widget("VibrateClosed", vib, Fill());
    hud_content::Panel(off, ko::Color::Hex(0x000000, 0.55f), 20).raycastTarget = false;

    auto& director = panel.AddComponent<UIStageDirector>();
    director.stageText = &stageText;
    director.winPanel = &win;
    director.failedPanel = &failed;
    director.settingPanel = &settings;
    director.vibrateClosedImg = &off;
    vibButton.onClick.Connect([&director] { director.OnVibrateBtnClick(); });
    panel.SetActive(true);
    return director;
}

// What to do with the needle, in the lower third under the candy, where the thumb starts.
void BuildTraceHint(ko::GameObject& canvas, const PointRotate& gauge) {
    ko::GameObject& holder = Widget("TraceHint", canvas, Fill());
    ko::GameObject& pill = hud_content::RimPanel("Pill", holder, At({0.5f, 0}, {0, 546}, {820, 96}), kPink);
    ko::Text& line = hud_content::LocalLabel(Widget("Text", pill, Fill(18)), "Hud_Candy_Trace", 40);
    line.color = ko::Color::white();
    auto& hint = holder.AddComponent<CandyTraceHint>();
    hint.node = &pill;
    hint.gaugeNode = gauge.pointNode;
    pill.SetActive(false);
}

}  // namespace

Canvas BuildCanvas() {
    ko::GameObject& canvasObj = ko::GameObject::Create("CandyCanvas");
    canvasObj.AddComponent<ko::Canvas>().sortingOrder = -1;
    Canvas out;
    out.gauge = &BuildGauge(canvasObj);
    out.director = &BuildDirector(canvasObj);
    BuildTraceHint(canvasObj, *out.gauge);
    return out;
}

}  // namespace candy_content
