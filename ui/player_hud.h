#pragma once
// The name label over a character: a screen-space text that follows the character in the
// 3D scene. Another participant's label is empty while the character is behind the camera,
// off screen or (when the HUD asks for it) farther away than the HUD's distance. The local
// player's label, in green, always shows.
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"

class PlayerHud : public ko::Component {
public:
    static constexpr const char* kTemplatePath = "Prefab/UI/StatusBar";
    static constexpr const char* kContainerName = "Hud";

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

    void Awake() override;
    void Update() override;
};
