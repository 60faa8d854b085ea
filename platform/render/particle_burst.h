#pragma once
// Short-lived bursts of small flat particles in world space: confetti, dust puffs, glass
// shards. Emit() spawns them at the object's position; they fly, fall, spin and fade on their
// own, and are drawn unlit with alpha blending. The burst draws from its own generator, so
// effects never shift the game's random sequence.
#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"

namespace ko {

enum class ParticleShape : uint8_t { Quad = 0, Triangle = 1 };

struct ParticleSettings {
    float minSpeed = 1.0f, maxSpeed = 3.0f;
    float minLifetime = 0.6f, maxLifetime = 1.2f;
    float minSize = 0.08f, maxSize = 0.16f;
    Vector3 gravity{0, -9.81f, 0};
    float drag = 0.0f;                          // share of the velocity lost per second
    Vector3 direction = Vector3::up();          // centre of the emission cone
    float spreadAngle = 180.0f;                 // cone half-angle in degrees; 180: every way
    float emitRadius = 0.0f;                    // spawn points within this distance of the object
    std::vector<Color> colors{Color::white()};  // each particle takes one at random
    float maxSpin = 0.0f;                       // degrees per second, either way
    bool fadeOut = true;                        // alpha falls over the last third of the life
    bool shrink = false;                        // size falls to zero over the life
    ParticleShape shape = ParticleShape::Quad;

    static ParticleSettings Confetti();
    static ParticleSettings DustPuff();
    static ParticleSettings GlassShards(Color glass);
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 gravity;
    Color color;
    float size = 0.1f;
    float age = 0.0f;
    float lifetime = 1.0f;
    float angle = 0.0f;  // degrees about the view axis
    float spin = 0.0f;
    float drag = 0.0f;
    ParticleShape shape = ParticleShape::Quad;
    bool fadeOut = true;
    bool shrink = false;

    // Colour and size at this age.
    Color CurrentColor() const;
    float CurrentSize() const;
};

class ParticleBurst : public Component {
public:
    ParticleSettings settings;
    int maxParticles = 2000;  // further particles of a burst are dropped
    int emitOnStart = 0;      // particles emitted when the object first updates

    // A run that draws nothing emits none.
    void Emit(int count) { Emit(count, settings); }
    void Emit(int count, const ParticleSettings& with);
    void Clear() { particles_.clear(); }
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances every particle by `dt` seconds and drops the expired ones (Update does this
    // with the frame time).
    void Simulate(float dt);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> particles_;
    SeededRandom random_;
};

}  // namespace ko
