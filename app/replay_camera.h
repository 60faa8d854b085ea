#pragma once
// The camera of a replay: it frames either the player or the participant nearest the action
// (the one just eliminated or through, else the best placed one still playing), switching by
// itself with a short ease and holding each view long enough to read (after a quiet while it
// looks only at someone placed above the player); C, a pad's Y or a tap on its pill switches
// by hand, and the viewer's choice then holds.
//
// It only moves what is drawn: the mode's camera, which the game and its bots read for
// projections and input, stays where the mode put it. The action view frames the other
// participant as the mode's camera frames the player, in the modes whose camera follows the
// player among the others (the table of modes says which); the rest keep their own view.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/player_enums.h"
#include "platform/engine/engine.h"
#include "platform/render/frame_plan.h"

class PlayerHud;
class PlayerInfo;
class ReplayCameraPill;

namespace ko {
class Camera;
class CanvasGroup;
struct InputEvent;
}  // namespace ko

class ReplayCamera : public ko::EngineSystem {
public:
    enum class View : uint8_t { Player, Action };

    // How long a view holds before it may change by itself, and how long an ease takes.
    static constexpr float kPlayerHold = 3.0f;
    static constexpr float kActionHold = 3.5f;
    static constexpr float kQuietPlayerView = 8.0f;  // without news, the action gets a look this often
    static constexpr float kEaseSeconds = 0.45f;

    // Watches every scene from now on; `withPill` shows the switch on screen.
    void Start(bool withPill);
    bool on() const { return on_; }
    View view() const { return view_; }
    bool automatic() const { return automatic_; }
    // This scene has another participant's character to follow.
    bool following() const;
    // Who the action view frames; nullptr in the player view or when there is none.
    ko::Transform* subject() const { return view_ == View::Action ? subject_.get() : nullptr; }

    // By hand: the other view, and no more switching by itself.
    void Toggle();
    // A viewer's live input that is the camera's (C, a pad's Y, a tap on the pill) switches
    // it; true when it was.
    bool TakeInput(const ko::InputEvent& e);
    // Where `camera` is drawn from, when that is not its own place.
    std::optional<ko::ViewEye> EyeFor(const ko::Camera& camera) const;

    void OnSceneLoaded(const std::string& name) override;
    void OnRender() override;

private:
    void Refresh();
    void Switch(View v, ko::Transform* subject = nullptr);
    ko::Transform* CharacterOf(const std::string& nickName) const;
    // The participant nearest the action: the one just decided (for a few seconds), else the
    // best placed one still playing; with `aheadOnly` only one placed above the player.
    ko::Transform* Pick(bool aheadOnly) const;
    bool PlayerDecided() const;

    bool on_ = false;
    bool withPill_ = false;
    bool follows_ = false;  // the scene's mode lets it follow another
    bool automatic_ = true;
    bool wasPlaying_ = false;
    View view_ = View::Player;
    float inView_ = 0;  // seconds in the current view
    float sinceRefresh_ = 0;
    double clock_ = 0;  // unscaled seconds in this scene
    ko::Ref<ko::Transform> player_;
    ko::Ref<ko::Transform> subject_;
    std::vector<ko::Ref<PlayerHud>> others_;
    bool sawOthers_ = false;  // this scene has shown another's character
    std::map<const PlayerInfo*, PlayerProgressState> states_;
    std::string lastDecided_;
    double lastDecidedAt_ = -1e9;
    ko::Vector3 offset_, offsetSpeed_;
    ko::Ref<ko::CanvasGroup> nameBars_;
    ko::Ref<ReplayCameraPill> pill_;
};
