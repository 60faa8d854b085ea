// The secret-message scene, wired as a level designer would place it.
#include "modes/secret_message/secret_message_content.h"

#include "content/hud/hud_content.h"
#include "content/hud/hud_widgets.h"
#include "content/scene_look.h"
#include "modes/scene_kit/match_scene.h"
#include "modes/secret_message/secret_message_bubble.h"
#include "modes/secret_message/secret_message_parts.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace secret_message_content {

void BuildCamera() {
    // High behind the talkers: they stand in the upper half of the screen, clear of the
    // meter, with the guard's whole beat and its cone on the floor above them.
    ko::GameObject& eye = ko::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<ko::Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 90;
    eye.transform().SetPosition({0, 7.5f, 12.5f});
    eye.transform().SetEulerAngles({46.3f, 180, 0});

    ko::GameObject& sun = ko::GameObject::Create("Directional Light");
    sun.transform().SetRotation(ko::Quaternion::LookRotation({-0.35f, -0.8f, -0.5f}));
    auto& light = sun.AddComponent<ko::Light>();
    light.intensity = 0.9f;
    light.color = ko::Color::Hex(0xFFE9C7);
}

void BuildBubble(SeccretMessageStageManager& stage, ko::GameObject& screen) {
    using namespace hud_content;
    ko::GameObject& bubble = Widget("TalkUINode", screen, Centered({0, 0}, {200, 120}));
    Panel(bubble, ko::Color::white(), 50);
    // Two little puffs under it, toward the talker.
    Panel(Widget("Puff1", bubble, At({0.3f, 0}, {0, -14}, {34, 34})), ko::Color::white(), 17);
    Panel(Widget("Puff2", bubble, At({0.2f, 0}, {-6, -44}, {20, 20})), ko::Color::white(), 10);
    ko::Text& dots =
        Label(Widget("Dots", bubble, Fill(8)), 64, ko::TextAnchor::MiddleCenter, ko::Color::Hex(0x2B2648));
    dots.outline = false;
    auto& follow = bubble.AddComponent<SecretMessageBubble>();
    if (stage.playerAnimator) follow.target = &stage.playerAnimator->transform();
    follow.offset = {0.55f, 2.6f, 0};  // above, toward the neighbour, clear of the name
    bubble.SetActive(false);
    stage.talkUINode = &bubble;
    stage.chatPoint = &dots;
}

namespace {

void SetTheLook() {
    ApplySceneLook({.skyTop = ko::Color::Hex(0xF7D9A8),
                    .skyHorizon = ko::Color::Hex(0xFCEBD0),
                    .fogStart = 25,
                    .fogEnd = 80,
                    .ambientSky = ko::Color::Hex(0xB8A58C),
                    .ambientGround = ko::Color::Hex(0x6B5440)});
}

void BuildScene() {
    SetTheLook();
    BuildHall();
    BuildCamera();

    scene_kit::AddMatchSimulator(GameMode::SeccretMessage);
    GameUIController& hud = BuildHud(GameMode::SeccretMessage);

    ko::GameObject& stageObj = ko::GameObject::Create("SeccretMessageStageManager");
    stageObj.SetActive(false);  // wakes with its references in place
    auto& stage = stageObj.AddComponent<SeccretMessageStageManager>();
    BuildGuard(stage);
    BuildTalkers(stage);
    if (hud.gameTimeNode) {
        ko::GameObject& screen = hud.gameTimeNode->transform().parent()->gameObject();
        BuildBubble(stage, screen);
        stage.talkUINode->transform().SetAsFirstSibling();  // under every HUD panel
    }
    stageObj.SetActive(true);
}

}  // namespace

}  // namespace secret_message_content

void RegisterSecretMessageContent() {
    scene_kit::RegisterMatchScene(GameMode::SeccretMessage, secret_message_content::BuildScene);
}
