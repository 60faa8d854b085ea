/*
 * Checks particle motion, lifetime, cap and fading by stepping the fixture's engine and reading
 * the live particles back. Equal min and max settings take the randomness out, so positions can be
 * compared with plain formulas.
 */
#include "platform/render/particle_burst.h"

#include "render_fixture.h"

using namespace ko;

TEST_F(RenderTest, BurstFliesFallsAndExpires) {
    GameObject& obj = GameObject::Create("Burst");
    obj.transform().SetPosition({0, 2, 0});
    auto& burst = obj.AddComponent<ParticleBurst>();
    ParticleSettings s;
    s.minSpeed = s.maxSpeed = 4.0f;
    s.minLifetime = s.maxLifetime = 1.0f;
    s.gravity = {0, -10, 0};
    s.direction = {1, 0, 0};
    s.spreadAngle = 0;  // straight along the direction
    burst.Emit(40, s);
    ASSERT_EQ(burst.aliveCount(), 40);

    engine.StepSeconds(0.5f);
    ASSERT_EQ(burst.aliveCount(), 40);
    for (const Particle& p : burst.particles()) {
        // The tolerances leave room for frame-by-frame integration; the exact fall gives y = 2 -
        // 1.25 = 0.75.
        EXPECT_NEAR(p.position.x, 2.0f, 0.1f);  // 4 units/s for half a second
        EXPECT_NEAR(p.position.y, 2.0f - 0.5f * 10 * 0.25f, 0.15f);
        EXPECT_NEAR(p.position.z, 0.0f, 1e-4f);
    }
    // Total age is now 1.1 s, past the 1 s lifetime.
    engine.StepSeconds(0.6f);
    EXPECT_EQ(burst.aliveCount(), 0);
}

TEST_F(RenderTest, BurstFadesAndStaysWithinItsCap) {
    GameObject& obj = GameObject::Create("Confetti");
    auto& burst = obj.AddComponent<ParticleBurst>();
    burst.maxParticles = 100;
    burst.settings = ParticleSettings::Confetti();
    burst.Emit(80);
    burst.Emit(80);
    // 80 + 80 asks for 160; the second call is cut short at the cap.
    EXPECT_EQ(burst.aliveCount(), 100);

    Particle p;
    p.color = Color(1, 0, 0, 1);
    p.lifetime = 3;
    p.age = 0.5f;
    EXPECT_EQ(p.CurrentColor().a, 1.0f) << "full colour for most of the life";
    p.age = 2.7f;
    // With 0.3 s of 3 s left, alpha is 0.3 while the shrinking size is 0.1, the share of life
    // remaining.
    EXPECT_NEAR(p.CurrentColor().a, 0.3f, 1e-4f);
    p.shrink = true;
    EXPECT_NEAR(p.CurrentSize(), p.size * 0.1f, 1e-4f);
}

TEST_F(RenderTest, EmitOnStartAndInactiveBurstsDoNotDraw) {
    GameObject& obj = GameObject::Create("Dust");
    auto& burst = obj.AddComponent<ParticleBurst>();
    burst.settings = ParticleSettings::DustPuff();
    burst.emitOnStart = 12;
    engine.StepFrames(1);
    EXPECT_EQ(burst.aliveCount(), 12);

    obj.SetActive(false);
    EXPECT_TRUE(RenderRegistry::Get().particles.empty());
}
