// The guard doll: a tall painted toy robot on a coral stand, with two big lamp eyes in its
// face, a lamp stripe on its chest and a bulb on its antenna, all lit by one lamp material
// that the doll's signals colour; its vision fan lies on the floor.
#include "modes/red_light/doll_wobble.h"
#include "modes/red_light/red_light_parts.h"
#include "modes/red_light/sector_detect.h"
#include "modes/red_light/teacher_lamp.h"
#include "modes/red_light/teacher_logic.h"
#include "modes/scene_kit/scene_sound.h"
#include "platform/audio/generated_sounds.h"
#include "platform/audio/sound_synth.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace red_light_content {

namespace {

constexpr const char* kWarnSound = "Sound/Mode2CrossRoad/DollWarn";
constexpr const char* kRelaxSound = "Sound/Mode2CrossRoad/DollRelax";

// A robot's two-note warble: up before it faces the field, down before it looks away.
ko::AudioClipPtr Warble(const std::string& path, bool rising) {
    return scene_kit::Sound(path, [rising](std::string_view p) {
        using ko::synth::Shape;
        const float low = 520, high = 880;
        ko::synth::Tone first{0,  0.16f, rising ? low : high, 0, 0.5f, Shape::Square, {0.005f, 0, 0.03f},
                              18, 0.03f};
        ko::synth::Tone second{
            0.19f, 0.24f,         rising ? high : low,   rising ? high * 1.08f : low * 0.92f,
            0.5f,  Shape::Square, {0.005f, 0.2f, 0.05f}, 18,
            0.03f};
        return ko::synth::Made(std::string(p),
                               [first, second](ko::AudioClip& c) {
                                   ko::synth::AddTone(c, first);
                                   ko::synth::AddTone(c, second);
                               },
                               {.softClip = false, .peak = 0.6f, .fadeSeconds = 0.004f});
    });
}

ko::MeshRenderer& Part(const std::string& name, ko::Transform& parent, ko::Vector3 at,
                       const ko::MeshPtr& mesh, const ko::MaterialPtr& material) {
    ko::GameObject& obj = ko::GameObject::Create(name, &parent);
    obj.transform().SetLocalPosition(at);
    return ko::AddMeshRenderer(obj, mesh, material);
}

}  // namespace

ko::GameObject& BuildDoll() {
    ko::GameObject& doll = ko::GameObject::Create("Doll");
    doll.SetActive(false);  // the doll's logic wakes once its figure is in place
    doll.transform().SetPosition(kDollPosition);

    // A painted tin toy: sunny yellow shell, navy joints, a white face with big eyes that
    // light up with the signal, rosy cheeks, and a wind-up key on its back, so front and back
    // never get mixed up at forty metres.
    auto shell = SharedMaterial("Material/Mode2CrossRoad/RobotShell", ko::Color::Hex(0xFFC53D));
    auto trim = SharedMaterial("Material/Mode2CrossRoad/RobotTrim", ko::Color::Hex(0xF2564B));
    auto joint = SharedMaterial("Material/Mode2CrossRoad/RobotJoint", ko::Color::Hex(0x2E3A66));
    auto faceMat = SharedMaterial("Material/Mode2CrossRoad/RobotFace", ko::Color::Hex(0xFFF8EC));
    auto visor = SharedMaterial("Material/Mode2CrossRoad/RobotVisor", ko::Color::Hex(0x1B1E26));
    auto cheek = SharedMaterial("Material/Mode2CrossRoad/RobotCheek", ko::Color::Hex(0xFF8FA3));
    auto key = SharedMaterial("Material/Mode2CrossRoad/RobotKey", ko::Color::Hex(0xC9CED8));
    ko::MaterialPtr lampMat = ko::Material::Create("Material/Mode2CrossRoad/Lamp", ko::Color::Hex(0x35C759));
    lampMat->unlit = true;

    Part("Stand", doll.transform(), {0, 0.15f, 0}, ko::primitives::Cylinder(1.9f, 0.3f, 16),
         SharedMaterial("Material/Mode2CrossRoad/Wall", kWallColor));

    // Everything above the stand rocks about the feet when the doll wobbles; the figure is
    // drawn a little over six units tall, as the field's layout wants.
    ko::GameObject& bodyObj = ko::GameObject::Create("Body", &doll.transform());
    bodyObj.transform().SetLocalPosition({0, 0.3f, 0});
    bodyObj.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    ko::Transform& body = bodyObj.transform();
    for (float side : {-1.0f, 1.0f}) {
        Part("Leg", body, {side * 0.62f, 1.35f, 0}, ko::primitives::Cylinder(0.36f, 2.7f, 10), joint);
        Part("Foot", body, {side * 0.62f, 0.2f, 0.2f}, ko::primitives::Cube({0.9f, 0.4f, 1.3f}), trim);
        ko::MeshRenderer& arm =
            Part("Arm", body, {side * 1.55f, 4.1f, 0}, ko::primitives::Cylinder(0.3f, 2.3f, 10), joint);
        arm.transform().SetLocalEulerAngles({0, 0, side * 8.0f});
        Part("Hand", body, {side * 1.72f, 2.85f, 0}, ko::primitives::Sphere(0.42f, 10, 6), shell);
        Part("Shoulder", body, {side * 1.45f, 5.25f, 0}, ko::primitives::Sphere(0.5f, 10, 6), trim);
    }
    Part("Hips", body, {0, 2.85f, 0}, ko::primitives::Cube({1.9f, 0.5f, 1.2f}), joint);
    Part("Torso", body, {0, 4.25f, 0}, ko::primitives::Cube({2.5f, 2.4f, 1.6f}), shell);
    Part("Belt", body, {0, 3.25f, 0}, ko::primitives::Cube({2.56f, 0.3f, 1.66f}), trim);
    ko::MeshRenderer& chest =
        Part("ChestLamp", body, {0, 4.7f, 0.81f}, ko::primitives::Cube({1.5f, 0.32f, 0.06f}), lampMat);
    chest.castShadows = false;
    // The wind-up key on its back: a shaft and a bow standing out behind the shoulders.
    Part("KeyShaft", body, {0, 4.4f, -1.05f}, ko::primitives::Cube({0.22f, 0.22f, 0.5f}), key);
    Part("KeyBow", body, {0, 4.4f, -1.35f}, ko::primitives::Cube({1.5f, 0.7f, 0.14f}), key);
    Part("Neck", body, {0, 5.7f, 0}, ko::primitives::Cylinder(0.32f, 0.5f, 10), joint);

    // The head turns on its own while the doll sweeps the field.
    ko::GameObject& headObj = ko::GameObject::Create("Head", &body);
    headObj.transform().SetLocalPosition({0, 6.85f, 0});
    ko::Transform& head = headObj.transform();
    Part("Skull", head, {}, ko::primitives::Cube({2.2f, 1.8f, 1.7f}), shell);
    Part("Hair", head, {0, 0.55f, -0.12f}, ko::primitives::Cube({2.32f, 0.8f, 1.6f}), trim);
    // The face: a white plate, a dark visor band with the two lamp eyes, cheeks and a smile.
    Part("FacePlate", head, {0, -0.08f, 0.86f}, ko::primitives::Cube({1.9f, 1.45f, 0.06f}), faceMat);
    Part("Visor", head, {0, 0.12f, 0.9f}, ko::primitives::Cube({1.7f, 0.7f, 0.04f}), visor);
    ko::MeshRenderer& face =
        Part("LampFace", head, {-0.42f, 0.12f, 0.93f}, ko::primitives::Cylinder(0.27f, 0.04f, 16), lampMat);
    face.transform().SetLocalEulerAngles({90, 0, 0});
    face.castShadows = false;
    ko::MeshRenderer& eye =
        Part("LampEye", head, {0.42f, 0.12f, 0.93f}, ko::primitives::Cylinder(0.27f, 0.04f, 16), lampMat);
    eye.transform().SetLocalEulerAngles({90, 0, 0});
    eye.castShadows = false;
    for (float side : {-1.0f, 1.0f}) {
        Part("Cheek", head, {side * 0.7f, -0.42f, 0.9f}, ko::primitives::Cylinder(0.16f, 0.03f, 12), cheek)
            .transform()
            .SetLocalEulerAngles({90, 0, 0});
        Part("Ear", head, {side * 1.18f, 0, 0}, ko::primitives::Cylinder(0.3f, 0.2f, 12), joint)
            .transform()
            .SetLocalEulerAngles({0, 0, 90});
    }
    Part("Mouth", head, {0, -0.5f, 0.9f}, ko::primitives::Cube({0.6f, 0.12f, 0.04f}), trim);
    Part("Antenna", head, {0, 1.25f, 0}, ko::primitives::Cylinder(0.05f, 0.7f, 6), joint);
    Part("Bulb", head, {0, 1.7f, 0}, ko::primitives::Sphere(0.22f, 10, 6), lampMat).castShadows = false;

    // The vision fan on the floor, along the doll's gaze.
    ko::GameObject& fanObj = ko::GameObject::Create("SectorDetect", &doll.transform());
    fanObj.transform().SetLocalPosition({0, 0.025f, 0});
    ko::MaterialPtr fanMat =
        ko::Material::Create("Material/Mode2CrossRoad/Fan", ko::Color(1, 0.3f, 0.25f, 0.3f));
    fanMat->transparent = true;
    fanMat->unlit = true;
    ko::MeshRenderer& fan = ko::AddMeshRenderer(fanObj, nullptr, fanMat);
    fan.castShadows = false;
    fan.receiveShadows = false;
    fanObj.AddComponent<SectorDetect>();

    doll.AddComponent<TeacherLogic>();
    auto& audio = doll.AddComponent<ko::AudioSource>();
    audio.volume = 0.7f;
    auto& signals = doll.AddComponent<TeacherLamp>();
    signals.lamp = &face;
    signals.fan = &fan;
    signals.audioSource = &audio;
    signals.turnClip = Sound(ko::sounds::kWhistle);
    auto& tell = doll.AddComponent<DollWobble>();
    tell.body = &body;
    tell.head = &head;
    tell.audioSource = &audio;
    tell.warnClip = Warble(kWarnSound, true);
    tell.relaxClip = Warble(kRelaxSound, false);
    doll.SetActive(true);
    return doll;
}

}  // namespace red_light_content
