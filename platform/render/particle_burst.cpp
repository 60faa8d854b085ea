/*
 * Spawns particles in a cone around a direction, moves them each frame and drops them when their
 * life is over. Emit copies motion and look from the settings into each Particle, so later changes
 * to the settings leave flying particles alone. Simulate only advances the state; fading and
 * shrinking are worked out from the age when CurrentColor and CurrentSize are called. While
 * enabled, the component is listed in RenderRegistry.
 */
#include "platform/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/render/render_registry.h"

namespace ko {

ParticleSettings ParticleSettings::Confetti() {
    ParticleSettings s;
    s.minSpeed = 4.0f;
    s.maxSpeed = 8.0f;
    s.minLifetime = 2.0f;
    s.maxLifetime = 3.5f;
    s.minSize = 0.10f;
    s.maxSize = 0.18f;
    s.gravity = {0, -4.0f, 0};
    s.drag = 1.2f;
    s.spreadAngle = 35.0f;
    s.colors = {Color::Hex(0xFF4D6D), Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC), Color::Hex(0x4D96FF),
                Color::Hex(0xB15EFF)};
    s.maxSpin = 540.0f;
    return s;
}

// Gravity points up here, so the puff drifts upwards; against a drag of 3 the rise levels out near
// 0.5 / 3, about 0.17 units per second.
ParticleSettings ParticleSettings::DustPuff() {
    ParticleSettings s;
    s.minSpeed = 0.6f;
    s.maxSpeed = 1.6f;
    s.minLifetime = 0.35f;
    s.maxLifetime = 0.7f;
    s.minSize = 0.18f;
    s.maxSize = 0.35f;
    s.gravity = {0, 0.5f, 0};
    s.drag = 3.0f;
    s.spreadAngle = 80.0f;
    s.emitRadius = 0.2f;
    s.colors = {Color(0.85f, 0.80f, 0.72f, 0.7f), Color(0.75f, 0.70f, 0.62f, 0.6f)};
    s.maxSpin = 90.0f;
    s.shrink = true;
    return s;
}

ParticleSettings ParticleSettings::GlassShards(Color glass) {
    ParticleSettings s;
    s.minSpeed = 2.0f;
    s.maxSpeed = 5.0f;
    s.minLifetime = 0.8f;
    s.maxLifetime = 1.5f;
    s.minSize = 0.08f;
    s.maxSize = 0.22f;
    s.spreadAngle = 180.0f;
    s.emitRadius = 0.3f;
    s.colors = {glass.WithAlpha(0.75f), Color::Lerp(glass, Color::white(), 0.5f).WithAlpha(0.8f)};
    s.maxSpin = 720.0f;
    s.shape = ParticleShape::Triangle;
    return s;
}

Color Particle::CurrentColor() const {
    if (!fadeOut || lifetime <= 0) return color;
    float left = 1.0f - age / lifetime;
    // With lifetime 3 and alpha 0.6, age 1.5 still gives 0.6, while age 2.5 leaves a sixth of the
    // life, times 3 is a half, so 0.3.
    return color.WithAlpha(color.a * mathf::Clamp01(left * 3.0f));
}

float Particle::CurrentSize() const {
    if (!shrink || lifetime <= 0) return size;
    return size * mathf::Clamp01(1.0f - age / lifetime);
}

void ParticleBurst::Emit(int count, const ParticleSettings& s) {
    if (Application::drawsNothing()) return;  // particles are only ever drawn
    // With 1950 alive and a limit of 2000, a burst of 100 yields 50. A limit set below the living
    // count makes this negative, and the next line returns.
    count = std::min(count, maxParticles - aliveCount());
    if (count <= 0) return;
    Vector3 origin = transform().position();
    Vector3 axis = s.direction.normalized();
    // A unit axis has squared length 1; less than half means the direction had no usable length.
    if (axis.sqrMagnitude() < 0.5f) axis = Vector3::up();
    Quaternion toAxis = Quaternion::FromToRotation(Vector3::up(), axis);
    // The cosine is the lowest z a direction may take: 1 at 0 degrees, a straight jet, and -1 at
    // 180, the full sphere.
    float cosSpread = std::cos(mathf::Clamp(s.spreadAngle, 0.0f, 180.0f) * kDeg2Rad);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Uniform over the spherical cap around the axis.
        float z = random_.Range(cosSpread, 1.0f);
        float phi = random_.Range(0.0f, 2.0f * kPi);
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vector3 dir = toAxis * Vector3(r * std::cos(phi), z, r * std::sin(phi));
        Vector3 offset;
        if (s.emitRadius > 0) {
            Vector3 jitter(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f),
                           random_.Range(-1.0f, 1.0f));
            offset = jitter.normalized() * random_.Range(0.0f, s.emitRadius);
        }
        p.position = origin + offset;
        // The inner max keeps the range in order when the maximum is set below the minimum.
        p.velocity = dir * random_.Range(s.minSpeed, std::max(s.minSpeed, s.maxSpeed));
        p.gravity = s.gravity;
        p.drag = std::max(0.0f, s.drag);
        p.lifetime = std::max(0.01f, random_.Range(s.minLifetime, std::max(s.minLifetime, s.maxLifetime)));
        p.size = random_.Range(s.minSize, std::max(s.minSize, s.maxSize));
        p.color = s.colors.empty()
                      ? Color::white()
                      : s.colors[static_cast<size_t>(random_.Next(0, static_cast<int>(s.colors.size())))];
        p.angle = random_.Range(0.0f, 360.0f);
        p.spin = random_.Range(-s.maxSpin, s.maxSpin);
        p.shape = s.shape;
        p.fadeOut = s.fadeOut;
        p.shrink = s.shrink;
        particles_.push_back(p);
    }
}

void ParticleBurst::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += p.gravity * dt;
        // Drag 3 over 0.1 s keeps 0.7 of the velocity; over 0.5 s the factor would be -0.5 and
        // turn the particle round, so it stops at 0.
        if (p.drag > 0) p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleBurst::Start() {
    if (emitOnStart > 0) Emit(emitOnStart);
}

void ParticleBurst::Update() {
    Simulate(Time::deltaTime());
}

void ParticleBurst::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().particles, this);
}

void ParticleBurst::OnDisable() {
    // Find may give null, and then there is no list to leave.
    if (RenderRegistry* reg = RenderRegistry::Find()) RenderRegistry::Remove(reg->particles, this);
}

}  // namespace ko
