#pragma once
// The name label over a character: a screen-space text that follows the character in the
// 3D scene. Another participant's label is empty while the character is behind the camera,
// off screen or (when the HUD asks for it) farther away than the HUD's distance. The local
// player's label, in green, always shows; of the others only the few nearest the camera
// show (the HUD's maxNameBars), so a crowd never piles its names into one block.
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"

class PlayerHud : public ko::Component {
public:
    static constexpr const char* kTemplatePath = "Prefab/UI/StatusBar";
    static constexpr const char* kContainerName = "Hud";
    static constexpr float kCanvasWidth = 1080.0f;          // the portrait reference canvas
    static constexpr float kLabelHeight = 40.0f / 1920.0f;  // a label's height in viewport units

    ko::Ref<ko::Transform> target;
    ko::Vector3 offset{0, 1.25f, 0};
    ko::Ref<ko::Text> textName;
    std::string targetName;
    bool isMineHud = false;
    ko::Ref<ko::GameObject> hudContainer;

    void StartInit(const std::string& playName, bool isMine);
    bool IsInView(const ko::Transform& t) const;
    float GetCameraDistance() const;
    bool IsDistanceHide() const;
    // More than the HUD's limit of other labels in view are nearer the camera than this one,
    // or a nearer one (the player's own first) stands where this one would.
    bool IsCrowdHide() const;

    void Awake() override;
    void Update() override;

private:
    // Another participant's label that may show this frame: in view and not too far.
    bool Showable() const;
    // Half the label's width in viewport units, measured once per name.
    float HalfWidth() const;

    mutable std::string measuredName_;
    mutable float halfWidth_ = 0;
};
