/*
 * Builds the label shown over a replay and hides it while large texts need the middle of the
 * screen. ShowReplayBadge creates the canvas, the pill and its line, then adds a component that
 * listens to match events. The countdown hides the pill, the start of play shows it, and a
 * decision hides it for good.
 */
#include "app/replay_badge.h"

#include "content/hud/hud_widgets.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "ui/text_fit.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// Steps aside for the big centre texts: the countdown's numbers and the result.
class ReplayBadge : public ko::Component {
public:
    // Only this child is switched on and off; the component sits on the root, which stays active.
    ko::Ref<ko::GameObject> pill;

    void Awake() override {
        EventCenter::AddListener(EGameEvent::eGameEvent_StartCountdown, this, &ReplayBadge::OnCountdown);
        EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &ReplayBadge::OnStart);
        EventCenter::AddListener(EGameEvent::StageComplete, this, &ReplayBadge::OnDecision);
        EventCenter::AddListener(EGameEvent::ShowResultUI, this, &ReplayBadge::OnDecision);
    }
    // Mirrors Awake pair by pair: a listener added there must be removed here, or the event centre
    // would keep a pointer to a destroyed badge.
    void OnDestroy() override {
        EventCenter::RemoveListener(EGameEvent::eGameEvent_StartCountdown, this, &ReplayBadge::OnCountdown);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &ReplayBadge::OnStart);
        EventCenter::RemoveListener(EGameEvent::StageComplete, this, &ReplayBadge::OnDecision);
        EventCenter::RemoveListener(EGameEvent::ShowResultUI, this, &ReplayBadge::OnDecision);
    }

private:
    // `pill` is assigned after the component has been added, so an event arriving earlier finds it
    // empty and is ignored.
    void Show(bool on) {
        if (pill) pill->SetActive(on);
    }
    void OnCountdown(int) { Show(false); }
    void OnStart() {
        if (!decided_) Show(true);
    }
    // Won or lost makes no difference, so the argument is ignored. Two events lead here, and a
    // second call changes nothing.
    void OnDecision(bool) {
        decided_ = true;
        Show(false);
    }
    // Not reset anywhere, so a later start event cannot bring the badge back.
    bool decided_ = false;
};

}  // namespace

void ShowReplayBadge() {
    using namespace hud_content;
    ko::GameObject& root = ko::GameObject::Create("ReplayBadge");
    root.AddComponent<ko::Canvas>().sortingOrder = 50;  // over the HUD, under an ad
    // Lets pointers pass through the badge to whatever lies below it.
    root.AddComponent<ko::CanvasGroup>().blocksRaycasts = false;
    // One line over the scene, under the top bar, the rank rows and the mode's tip.
    ko::GameObject& pill = Widget("Pill", root, At({0.5f, 1}, {0, -735}, {640, 76}));
    Panel(pill, ko::Color::Hex(0xF2564B).WithAlpha(0.88f), 38);
    ko::Text& line = Label(Widget("Line", pill, Fill(10)), 34);
    text_fit::SetShrunk(
        line,
        LanguageSetting::GetString("Replay_Title") + "  ·  " + LanguageSetting::GetString("Replay_TapToSkip"),
        34, 610);
    root.AddComponent<ReplayBadge>().pill = &pill;
}
