#include "modes/boss_fight/boss_fight_hit_fx.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"

namespace boss_fight_fx {

namespace {

constexpr float kFlashSeconds = 0.1f;
// After a flash the figure shows its own colours at least this long, so a flurry of taps
// never turns it into a white shape.
constexpr float kRestSeconds = 0.12f;
constexpr float kFlashWhiteness = 0.55f;
constexpr const char* kBurstName = "PickUpBurst";

// Keeps a figure's own materials while it flashes, gives them back, then rests.
class FlashRestore : public ko::Component {
public:
    std::vector<std::pair<ko::Ref<ko::MeshRenderer>, ko::MaterialPtr>> saved;
    float left = kFlashSeconds;
    bool resting = false;

    void Update() override {
        left -= ko::Time::deltaTime();
        if (left > 0) return;
        if (!resting) {
            for (auto& [renderer, material] : saved)
                if (renderer) renderer->material = material;
            saved.clear();
            resting = true;
            left = kRestSeconds;
            return;
        }
        ko::GameObject::Destroy(*this);
    }
};

// The figure's own colour washed toward white, still lit: the hit reads, the figure stays
// itself.
ko::MaterialPtr Washed(const ko::MaterialPtr& own) {
    if (!own) return own;
    auto m = ko::Material::Create(own->name + "/Hit",
                                  ko::Color::Lerp(own->color, ko::Color::white(), kFlashWhiteness));
    m->unlit = own->unlit;
    m->transparent = own->transparent;
    return m;
}

}  // namespace

void Flash(ko::GameObject& figure) {
    if (figure.GetComponent<FlashRestore>()) return;  // flashing or resting: the hit shows anyway
    auto& restore = figure.AddComponent<FlashRestore>();
    for (auto* renderer : figure.GetComponentsInChildren<ko::MeshRenderer>()) {
        restore.saved.emplace_back(renderer, renderer->material);
        renderer->material = Washed(renderer->material);
    }
}

void Shake() {
    ko::Camera* camera = ko::Camera::main();
    if (!camera) return;
    auto* shake = camera->GetComponent<CameraShake>();
    if (!shake) shake = &camera->gameObject().AddComponent<CameraShake>();
    // A new hit restarts the shake at full strength; it does not add to one still running.
    shake->Kick();
}

void CameraShake::LateUpdate() {
    // Take back last frame's offset first, unless a motion or a follow has placed the camera
    // anew since.
    ko::Vector3 now = transform().position();
    // An unchanged position means nobody moved the camera since the last write, so the offset is
    // still in it. After any other move, subtracting it would push the camera off its new place.
    if (now == written_) transform().SetPosition(now - applied_);
    applied_ = {};
    // Comes after the offset was taken back, so the last frame of a shake is undone too.
    if (left_ <= 0) return;
    left_ -= ko::Time::deltaTime();
    // Fades in a straight line to zero: with 0.11 of the 0.22 seconds left, the swing is 0.12 *
    // 0.5 = 0.06 units.
    float k = amplitude * std::max(0.0f, left_ / duration);
    float t = static_cast<float>(ko::Time::timeAsDouble()) * 60.0f;
    // Along the camera's own right and up axes, so the picture jolts sideways and vertically
    // without moving nearer. The two different rates keep the path from being a plain circle.
    applied_ = transform().right() * (std::sin(t * 1.7f) * k) + transform().up() * (std::cos(t * 2.3f) * k);
    transform().SetPosition(transform().position() + applied_);
    written_ = transform().position();
}

void PickUpBurst(ko::Vector3 at, bool good) {
    ko::GameObject* obj = ko::GameObject::Find(kBurstName);
    if (!obj) {
        obj = &ko::GameObject::Create(kBurstName);
        obj->AddComponent<ko::ParticleBurst>();
    }
    auto* burst = obj->GetComponent<ko::ParticleBurst>();
    ko::ParticleSettings s;
    s.minSpeed = 1.5f;
    s.maxSpeed = 3.5f;
    s.minLifetime = 0.35f;
    s.maxLifetime = 0.7f;
    s.minSize = 0.08f;
    s.maxSize = 0.16f;
    s.gravity = {0, -3, 0};
    s.colors =
        good ? std::vector<ko::Color>{ko::Color::Hex(0x5CF08A), ko::Color::Hex(0xC8FFD8), ko::Color::white()}
             : std::vector<ko::Color>{ko::Color::Hex(0xFF3B3B), ko::Color::Hex(0x5A1020),
                                      ko::Color::Hex(0xFF9A3B)};
    s.shrink = true;
    obj->transform().SetPosition(at);
    burst->Emit(good ? 22 : 30, s);
}

}  // namespace boss_fight_fx
