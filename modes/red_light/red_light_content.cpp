// The red light scene: the field, the doll and its guns, the light and the look, the
// follow camera, the HUD, the match simulator and the stage controller, wired as a level
// designer would place them.
#include "modes/red_light/red_light_content.h"

#include "content/hud/hud_content.h"
#include "content/scene_look.h"
#include "modes/red_light/cross_road_camera.h"
#include "modes/red_light/cross_road_stage_manager.h"
#include "modes/red_light/red_light_parts.h"
#include "modes/scene_kit/match_scene.h"
#include "platform/nav/nav_mesh.h"
#include "platform/render/camera.h"

namespace red_light_content {

namespace {

void SetTheLook() {
    ApplySceneLook({.skyTop = ko::Color::Hex(0x5FA8F5),
                    .skyHorizon = ko::Color::Hex(0xDDF1FF),
                    .fogStart = 45,
                    .fogEnd = 150,
                    // from behind the runners' left shoulders
                    .sun = SceneSun{.eulerAngles = {52, 60, 0}}});
}

void BuildCamera(ko::GameObject& doll) {
    ko::GameObject& obj = ko::GameObject::Create("Main Camera");
    obj.tag = "MainCamera";
    auto& camera = obj.AddComponent<ko::Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 220;
    auto& follow = obj.AddComponent<CrossRoadCamera>();
    follow.watched = doll.transform().Find("Body/Head/Bulb");
    follow.finishX = kFinishX;
    obj.transform().SetPosition(follow.ViewPointFor(kRespawnCentre));
    obj.transform().SetEulerAngles({follow.pitch, 90, 0});
}

void BuildStage(const Field& field, const std::vector<ko::Transform*>& guns) {
    ko::GameObject& obj = ko::GameObject::Create("CrossRoadStageManager");
    obj.SetActive(false);  // wakes with its settings and its spawn area in place
    ko::GameObject& spawn = ko::GameObject::Create("RespawnArea", &obj.transform());
    spawn.transform().SetPosition(kRespawnCentre);
    spawn.transform().SetLocalScale(kRespawnScale);
    spawn.AddComponent<RespawnArea>();

    auto& stage = obj.AddComponent<CrossRoadStageManager>();
    stage.startLineTrans = field.startLine;
    stage.endLineTrans = field.endLine;
    stage.endPointArea = field.endPointArea->GetComponent<EndPointArea>();
    for (ko::Transform* gun : guns) stage.guns.emplace_back(gun);
    stage.bulletLineTemplate = ko::Resources::Template(kBulletLineTemplate);
    stage.hudOffset = {0, kFigureHeight + 0.25f, 0};  // just over the head, not over the runner ahead
    obj.SetActive(true);
}

constexpr float kNameBarDistance = 16.0f;

void BuildCrossRoad() {
    SetTheLook();
    Field field = BuildField();
    ko::NavMesh::Build(field.floors, field.obstacles, kAgentRadius, kFigureHeight);
    ko::GameObject& doll = BuildDoll();
    std::vector<ko::Transform*> guns = BuildGuns();
    BuildCamera(doll);
    // Names of the runners near the camera only: thirty at the start line would pile up.
    BuildHud(GameMode::CrossRoad).SetHudDistance(kNameBarDistance);

    scene_kit::AddMatchSimulator(GameMode::CrossRoad);
    BuildStage(field, guns);
}

}  // namespace

}  // namespace red_light_content

void RegisterRedLightContent() {
    using namespace red_light_content;
    ControllerPtr runner = MakeRunnerController();
    ko::Resources::RegisterTemplate(
        CrossRoadStageManager::kCharacterTemplate,
        [runner](ko::Transform* parent) -> ko::GameObject& { return LocalCharacter(parent, runner); });
    ko::Resources::RegisterTemplate(
        CrossRoadStageManager::kPuppetTemplate,
        [runner](ko::Transform* parent) -> ko::GameObject& { return PuppetCharacter(parent, runner); });
    ko::Resources::RegisterTemplate(kBulletLineTemplate, BulletLine);
    scene_kit::RegisterMatchScene(GameMode::CrossRoad, BuildCrossRoad);
}
