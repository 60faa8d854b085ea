// The glass bridge scene, wired as a level designer would place it.
#include "modes/glass_bridge/glass_bridge_content.h"

#include "content/hud/hud_content.h"
#include "content/scene_look.h"
#include "modes/glass_bridge/bridge_item.h"
#include "modes/glass_bridge/cross_bridge_camera.h"
#include "modes/glass_bridge/cross_bridge_stage_logic.h"
#include "modes/glass_bridge/cross_bridge_stage_manager.h"
#include "modes/glass_bridge/glass_bridge_parts.h"
#include "modes/glass_bridge/name_bar_layout.h"
#include "modes/glass_bridge/scene_template_claim.h"
#include "modes/scene_kit/match_scene.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace glass_bridge_content {

namespace {

void SetTheLook() {
    ApplySceneLook({.skyTop = kSkyTop,
                    .skyHorizon = kSkyHorizon,
                    .skyGround = ko::Color::Hex(0x0A1A33),
                    .fogStart = 28,
                    .fogEnd = 120,
                    .ambientSky = ko::Color(0.45f, 0.52f, 0.72f),
                    .ambientGround = ko::Color(0.2f, 0.24f, 0.34f),
                    // from behind the crowd's left shoulders
                    .sun = SceneSun{.name = "Moon", .eulerAngles = {50, 25, 0}}});
}

// The chat feed keeps to a short strip over the banner, so the jump buttons sit above it
// and the bridge keeps the middle of the screen.
void FitChatUnderButtons(GameUIController& hud) {
    if (!hud.chatNode) return;
    if (auto* rect = hud.chatNode->GetComponent<ko::RectTransform>())
        rect->sizeDelta = {580, 5 * 44 + 16};  // five whole rows
}

void BuildCamera() {
    ko::GameObject& obj = ko::GameObject::Create("Main Camera");
    obj.tag = "MainCamera";
    auto& camera = obj.AddComponent<ko::Camera>();
    camera.fieldOfView = 60;
    // Well past fogEnd at 120, so the far plane cuts only what the fog has already covered.
    camera.farClipPlane = 200;
    obj.AddComponent<CrossBridgeCamera>();
}

// The object stays inactive until endLine is set and the manager sits beside the logic; activating
// it earlier would wake the logic with no finish line.
void BuildStage(ko::GameObject& endLine) {
    ko::GameObject& obj = ko::GameObject::Create("CrossBridgeStageManager");
    obj.SetActive(false);  // wakes with its settings in place
    auto& logic = obj.AddComponent<CrossBridgeStageLogic>();
    logic.endLine = &endLine;
    obj.AddComponent<CrossBridgeStageManager>();
    obj.SetActive(true);
}

void BuildCrossBridge(const ControllerPtr& jumper) {
    // Red light fills the same path with its runner.
    SceneTemplateClaim::Claim(
        CrossBridgeStageManager::kCharacterTemplate,
        [jumper](ko::Transform* parent) -> ko::GameObject& { return LocalCharacter(parent, jumper); });
    SetTheLook();
    ko::GameObject& endLine = BuildSet();
    BuildCamera();
    GameUIController& hud = BuildHud(GameMode::CrossBridge);
    ko::GameObject::Create("NameBars").AddComponent<NameBarLayout>().platformFrontZ = kPlatformFrontZ;
    FitChatUnderButtons(hud);
    BuildJumpButtons(GameMode::CrossBridge);
    scene_kit::AddMatchSimulator(GameMode::CrossBridge);
    BuildStage(endLine);
}

}  // namespace

}  // namespace glass_bridge_content

void RegisterGlassBridgeContent() {
    using namespace glass_bridge_content;
    ControllerPtr jumper = MakeJumperController();
    ko::Resources::RegisterTemplate(BridgeItem::kNormalTemplate, NormalBridgeItem);
    ko::Resources::RegisterTemplate(BridgeItem::kTemperingTemplate, TemperingBridgeItem);
    ko::Resources::RegisterTemplate(BridgeItem::kLightTemplate, BridgeLightFlash);
    ko::Resources::RegisterTemplate(BridgeItem::kDebrisTemplate, BridgeDebrisPiece);
    ko::Resources::RegisterTemplate(
        CrossBridgeStageManager::kJumperTemplate,
        [jumper](ko::Transform* parent) -> ko::GameObject& { return JumperCharacter(parent, jumper); });
    scene_kit::RegisterMatchScene(GameMode::CrossBridge, [jumper] { BuildCrossBridge(jumper); });
}
