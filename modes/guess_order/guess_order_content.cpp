// The guess-the-order scene, wired as a level designer would place it.
#include "modes/guess_order/guess_order_content.h"

#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "content/scene_look.h"
#include "modes/guess_order/guess_order_parts.h"
#include "modes/guess_order/guess_order_prompt.h"
#include "modes/guess_order/guess_order_time_update.h"
#include "modes/scene_kit/match_scene.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace guess_order_content {

namespace {

ko::Transform& Viewpoint(const std::string& name, ko::Vector3 at, ko::Vector3 lookAt) {
    ko::GameObject& point = ko::GameObject::Create(name);
    point.transform().SetPosition(at);
    point.transform().SetRotation(ko::Quaternion::LookRotation(lookAt - at));
    return point.transform();
}

void SetTheLook() {
    ApplySceneLook({.skyTop = ko::Color::Hex(0x0E0C1C),
                    .skyHorizon = ko::Color::Hex(0x1E1A33),
                    .skyGround = ko::Color::Hex(0x141226),
                    .fogColor = ko::Color::Hex(0x141226),
                    .fogStart = 18,
                    .fogEnd = 60,
                    .ambientSky = ko::Color::Hex(0x4A4470),
                    .ambientGround = ko::Color::Hex(0x221E38)});
}

}  // namespace

void BuildCameraRig(GuessOrderStageManager& stage) {
    ko::Transform& init = Viewpoint("CameraInitPoint", {0, 4.2f, -6.5f}, {0, 3.2f, kWallZ});
    // The buttons sit in the upper half of the screen, clear of the answer row; the start
    // button stands behind them, higher still. The lamps show in the band between the clock
    // and the tip.
    stage.cameraGameStartPoint = &Viewpoint("CameraGameStartPoint", {0, 5.4f, -3.0f}, {0, 0, 0.99f});
    stage.cameraGameTipPoint = &Viewpoint("CameraGameTipPoint", {0, 3.0f, -2.6f}, {0, 0.6f, kWallZ});
    stage.cameraGameVictoryPoint =
        &Viewpoint("CameraGameVictoryPoint", {0, 2.1f, 6.8f}, {0, 1.9f, kWallZ + 2});

    ko::GameObject& eye = ko::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<ko::Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 80;
    eye.transform().SetPosition(init.position());
    eye.transform().SetRotation(init.rotation());
    stage.cameraMotion = &eye.AddComponent<CameraMotionController>();

    // A soft key light from above the camera, so the console and the lamps' rims catch it.
    ko::GameObject& sun = ko::GameObject::Create("Directional Light");
    sun.transform().SetRotation(ko::Quaternion::LookRotation({0.3f, -0.85f, 0.45f}));
    auto& light = sun.AddComponent<ko::Light>();
    light.intensity = 0.55f;
    light.color = ko::Color::Hex(0xE8E0FF);
}

void BuildScreenParts(ko::GameObject& screen, ko::Color accent) {
    using namespace hud_content;
    // The answering clock where the match clock would be.
    ko::GameObject& pill =
        RimPanel("GuessOrderTime", screen, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -48}, {240, 100}}, accent);
    ko::Text& time = Label(Widget("Time", pill, Fill()), 62);
    auto& clock = time.gameObject().AddComponent<GuessOrderTimeUpdate>();
    clock.timeText = &time;
    clock.timeNode = &pill;
    // The pause badge, just right of the pill: two bars on a round of the mode's colour.
    ko::GameObject& pause = Widget("Paused", pill, At({1, 0.5f}, {84, 0}, {64, 64}));
    Panel(pause, accent, 32);
    for (float x : {-9.0f, 9.0f})
        Panel(Widget("Bar", pause, Centered({x, 0}, {11, 30})), ko::Color::white(), 3);
    pause.SetActive(false);
    clock.pauseMark = &pause;
    pill.SetActive(false);

    // What to do now, just above the answer row.
    ko::GameObject& line =
        RimPanel("GuessOrderPrompt", screen,
                 {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kModePanelY + 170}, {760, 110}}, accent);
    ko::Text& said = Label(Widget("Text", line, Fill(16)), 50);
    auto& prompt = screen.AddComponent<GuessOrderPrompt>();
    prompt.node = &line;
    prompt.text = &said;
    line.SetActive(false);
}

namespace {

void BuildScene() {
    SetTheLook();
    Room room = BuildRoom();
    std::array<ko::GameObject*, 3> lights = BuildLamps();

    scene_kit::AddMatchSimulator(GameMode::GuessOrder);
    GameUIController& hud = BuildHud(GameMode::GuessOrder);
    if (hud.gameTimeNode) {
        ko::Transform& clock = hud.gameTimeNode->transform();
        ko::GameObject& screen = clock.parent()->gameObject();
        int first = screen.transform().childCount();
        BuildScreenParts(screen, hud_content::ColorsOf(GameMode::GuessOrder).accent);
        // Drawn with the HUD's own clock, under its dialogs and result screens.
        for (int i = screen.transform().childCount() - 1; i >= first; --i) {
            ko::Transform& part = screen.transform().GetChild(screen.transform().childCount() - 1);
            part.SetSiblingIndex(clock.GetSiblingIndex() + 1);
        }
    }

    ko::GameObject& stageObj = ko::GameObject::Create("GuessOrderStageManager");
    stageObj.SetActive(false);  // wakes with its references in place
    auto& stage = stageObj.AddComponent<GuessOrderStageManager>();
    stage.lightObj1 = lights[0];
    stage.lightObj2 = lights[1];
    stage.lightObj3 = lights[2];
    stage.doorAnimator1 = room.doors[0];
    stage.doorAnimator2 = room.doors[1];
    BuildConsole(stage);
    BuildStart(stage);
    BuildCameraRig(stage);
    stageObj.SetActive(true);
}

}  // namespace

}  // namespace guess_order_content

void RegisterGuessOrderContent() {
    // The HUD's pictures and name bars may have been registered by another scene already.
    scene_kit::RegisterMatchScene(GameMode::GuessOrder, guess_order_content::BuildScene);
}
