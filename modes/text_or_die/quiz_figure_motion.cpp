/*
 * Moves contestants and platforms with tweens that keep running after each call returns. The
 * caller passes the transform to move and an optional animator; a null animator skips the pose
 * change but not the movement.
 */
#include "modes/text_or_die/quiz_figure_motion.h"

#include "modes/text_or_die/text_or_die_anim_states.h"
#include "platform/render/particle_burst.h"
#include "platform/tween/tweens.h"

namespace quiz_motion {

void Cheer(ko::Animator* animator) {
    if (animator) animator->CrossFade(text_or_die_anim::kCheer, 0.15f);
}

void SinkPlatform(ko::Transform& platform, ko::Animator* animator, float depth) {
    if (animator) animator->CrossFade(text_or_die_anim::kFall, 0.1f);
    // The target is in the platform's local space: from local height 1 with a depth of 3 it ends
    // at -2.
    ko::Vector3 down = platform.localPosition() - ko::Vector3(0, depth, 0);
    ko::tween::LocalMove(platform, down, kSinkSeconds).SetEase(ko::Ease::InQuad);
}

void SweepAway(ko::Transform& figure, ko::Animator* animator, ko::Vector3 hole, float waterY) {
    if (animator) animator->CrossFade(text_or_die_anim::kSwept, 0.15f);
    // Read while still on the platform, since both the splash and the path to the drain start from
    // this spot.
    ko::Vector3 start = figure.position();
    figure.SetParent(nullptr, true);  // the platform stays where it is
    Splash({start.x, waterY, start.z});
    // Knocked flat and turned by the current, then pulled under at the drain.
    ko::Vector3 atHole{hole.x + (start.x - hole.x) * 0.15f, waterY - 0.3f,
                       hole.z + (start.z - hole.z) * 0.15f};
    // The target stops short of the drain by 15% of the starting offset: with the hole at x = 0, a
    // figure from x = 10 ends at x = 1.5. Figures from different platforms therefore don't all
    // meet in one point.
    ko::tween::Move(figure, atHole, kSweepSeconds).SetEase(ko::Ease::OutQuad);
    ko::Vector3 turn = figure.eulerAngles() + ko::Vector3(-80, 170, 0);
    ko::tween::Rotate(figure, turn, kSweepSeconds);
    // Waits for the sweep to end, since both tweens move the same transform; the figure is fully
    // under after 1.8 + 0.8 = 2.6 seconds.
    ko::tween::Move(figure, atHole - ko::Vector3(0, 2.5f, 0), 0.8f)
        .SetDelay(kSweepSeconds)
        .SetEase(ko::Ease::InQuad);
}

void Splash(ko::Vector3 at) {
    ko::GameObject& fx = ko::GameObject::Create("Splash");
    fx.transform().SetPosition(at);
    auto& burst = fx.AddComponent<ko::ParticleBurst>();
    ko::ParticleSettings s;
    s.minSpeed = 2.0f;
    s.maxSpeed = 4.5f;
    s.minLifetime = 0.5f;
    s.maxLifetime = 0.9f;
    s.minSize = 0.08f;
    s.maxSize = 0.18f;
    s.spreadAngle = 35.0f;
    s.emitRadius = 0.3f;
    s.colors = {ko::Color::Hex(0xE8FBFF), ko::Color::Hex(0x9FE8F5), ko::Color::Hex(0x5CCFE6)};
    s.shrink = true;
    burst.settings = s;
    burst.emitOnStart = 40;
    // Outlasts the longest particle lifetime of 0.9 seconds, so the burst fades before its object
    // goes.
    ko::GameObject::Destroy(fx, 1.5f);
}

}  // namespace quiz_motion
