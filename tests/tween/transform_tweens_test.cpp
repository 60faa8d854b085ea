/*
 * Moves, scales and turns real game objects with tweens, steps the engine, and compares the result
 * with positions and angles worked out by hand. The first tests cover motion: world and local
 * targets under a changing parent, and rotation along the shorter arc. The later ones cover
 * lifetime: how a tween ends when its object or component is destroyed, and which tweens
 * KillTweensOf reaches for an object, a transform or a component. A tween advances as the engine
 * steps, so checks come after Seconds or StepFrames, except where a kill or a destroy must take
 * effect at once.
 */
#include "tween_fixture.h"

using namespace ko;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST_F(TweenTest, MoveReachesTheWorldPointUnderAMovedParent) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    auto& child = GameObject::Create("child", &parent.transform());
    // The parent grows first in each frame; the child's world move is applied after it.
    tween::Scale(parent.transform(), {2, 2, 2}, 1.0f);
    // With the two calls swapped, the parent's last growth step would come after the child's last
    // move and carry the child off its world point.
    tween::Move(child.transform(), {1, 2, 3}, 1.0f);
    Seconds(0.5f);
    ExpectNear(parent.transform().localScale(), {1.5f, 1.5f, 1.5f});
    Seconds(0.5f);
    ExpectNear(child.transform().position(), {1, 2, 3});
    ExpectNear(parent.transform().localScale(), {2, 2, 2});

    tween::LocalMove(child.transform(), {0, 1, 0}, 0.5f);
    Seconds(0.5f);
    ExpectNear(child.transform().localPosition(), {0, 1, 0});
    // The parent is at x 10, turned 90 degrees about Y and scaled by 2. The turn leaves the Y axis
    // alone and the scale doubles the local height of 1, so the world point is (10, 2, 0).
    ExpectNear(child.transform().position(), {10, 2, 0});
}

struct TurnCase {
    Vector3 fromEuler;
    Vector3 toEuler;
    float turn;  // degrees of the shortest way
};

TEST_F(TweenTest, RotateTurnsTheShortestWay) {
    // The angles are ends of a turn, not numbers to run through: 0 to 350 is 10 degrees backwards,
    // and 45 to 765 is the same orientation, so nothing may move. 90 to -90 is a tie, where either
    // direction gives 180.
    const TurnCase cases[] = {
        {{0, 0, 0}, {0, 350, 0}, 10.0f},      {{0, 350, 0}, {0, 10, 0}, 20.0f},
        {{0, 90, 0}, {0, -90, 0}, 180.0f},    {{30, 0, 0}, {-20, 0, 0}, 50.0f},
        {{0, 45, 0}, {0, 45 + 720, 0}, 0.0f},
    };
    auto& obj = GameObject::Create("turner");
    for (const auto& c : cases) {
        obj.transform().SetEulerAngles(c.fromEuler);
        Quaternion from = obj.transform().rotation();
        Quaternion to = Quaternion::Euler(c.toEuler);
        tween::Rotate(obj.transform(), c.toEuler, 1.0f);
        // Every frame stays on the short arc: its angles to both ends add up to the turn.
        float largest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            engine.StepFrames(1);
            Quaternion now = obj.transform().rotation();
            largest = std::max(largest, Quaternion::Angle(from, now));
            // On the long way round the sum would exceed the turn. For 0 to 350, passing 180 would
            // give 180 + 170 = 350 instead of 10.
            EXPECT_NEAR(Quaternion::Angle(from, now) + Quaternion::Angle(now, to), c.turn, 0.05f);
        }
        // The sum alone would also hold for an object that stayed at its start, so the largest
        // angle has to reach the full turn.
        EXPECT_NEAR(largest, c.turn, 0.05f);
        EXPECT_LT(Quaternion::Angle(obj.transform().rotation(), to), 0.05f);
    }
}

TEST_F(TweenTest, RotateHalfWayIsHalfTheShortTurn) {
    auto& obj = GameObject::Create("turner");
    tween::Rotate(obj.transform(), {0, 350, 0}, 1.0f);
    Seconds(0.5f);
    // Half of the 10 degrees backwards is -5, read back as 355. Blending the plain numbers 0 and
    // 350 would give 175.
    EXPECT_NEAR(obj.transform().eulerAngles().y, 355.0f, 0.01f);
}

TEST_F(TweenTest, LocalRotateIsRelativeToTheParent) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetEulerAngles({0, 90, 0});
    auto& child = GameObject::Create("child", &parent.transform());
    tween::LocalRotate(child.transform(), {0, 350, 0}, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(child.transform().localEulerAngles().y, 355.0f, 0.01f);
    Seconds(0.5f);
    // The parent's 90 plus the local 350 is 440, which is 80 after a full turn is taken off.
    EXPECT_NEAR(child.transform().eulerAngles().y, 80.0f, 0.01f);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    struct Victim : Component {
        float level = 0.0f;
    };
    enum class Way { BetweenFrames, AtTheEndOfTheFrame, InTheTweenPhase };
    for (Way way : {Way::BetweenFrames, Way::AtTheEndOfTheFrame, Way::InTheTweenPhase}) {
        auto& obj = GameObject::Create("doomed");
        auto& victim = obj.AddComponent<Victim>();
        auto& bystander = GameObject::Create("bystander");
        if (way != Way::BetweenFrames) {
            // A completion ahead of the victims' turn destroys the object, at once or at the
            // end of the frame.
            tween::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f).OnComplete([&obj, way] {
                // This completion was created before the victims' tweens, so here the object
                // disappears while they still wait for their turn in the same frame.
                if (way == Way::InTheTweenPhase) {
                    GameObject::DestroyImmediate(obj);
                } else {
                    GameObject::Destroy(obj);
                }
            });
        }
        int calls = 0;
        Tween move = tween::Move(obj.transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
        // Both lambdas hold a reference to the component and must not run once it is gone.
        // SetTarget ties the tween to the component's life; a To tween has no other way to know
        // what its lambdas touch.
        Tween level = tween::To<float>([&victim] { return victim.level; },
                                       [&victim](float v) { victim.level = v; }, 1.0f, 1.0f)
                          .SetTarget(victim)
                          .OnComplete([&] { ++calls; });
        Tween other = tween::Move(bystander.transform(), {0, 5, 0}, 1.0f);
        // The destroying tween lasts 0.5 s, so it completes in the last frame of this step, with
        // the victims half way.
        Seconds(0.5f);
        // No frame runs between this call and the checks, so the handles must report the end as
        // soon as the object is destroyed.
        if (way == Way::BetweenFrames) GameObject::Destroy(obj);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(level.IsActive());
        move.Kill(true);  // no completion for a gone target
        level.Kill(true);
        Seconds(1.0f);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(other.IsActive());
        ExpectNear(bystander.transform().position(), {0, 5, 0});
        EXPECT_EQ(ActiveTweens(), 0u);
        GameObject::Destroy(bystander);
    }
}

TEST_F(TweenTest, ADestroyedComponentEndsOnlyItsOwnTweens) {
    struct Gauge : Component {
        float level = 0.0f;
    };
    auto& obj = GameObject::Create("panel");
    auto& gauge = obj.AddComponent<Gauge>();
    tween::To<float>([&gauge] { return gauge.level; }, [&gauge](float v) { gauge.level = v; }, 1.0f, 1.0f)
        .SetTarget(gauge);
    Tween move = tween::Move(obj.transform(), {1, 0, 0}, 1.0f);
    Seconds(0.5f);
    // The object and its transform live on, so the move still has its second half to run.
    GameObject::Destroy(gauge);
    Seconds(0.5f);
    EXPECT_FALSE(move.IsActive());
    ExpectNear(obj.transform().position(), {1, 0, 0});
    EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(TweenTest, KillTweensOfAnObjectATransformOrAComponent) {
    struct Gauge : Component {
        float level = 0.0f;
    };
    auto& a = GameObject::Create("a");
    auto& gauge = a.AddComponent<Gauge>();
    auto& b = GameObject::Create("b");
    // A killed tween cannot be started again, so the second part of the test builds a new one.
    auto gaugeTween = [&] {
        return tween::To<float>([&gauge] { return gauge.level; }, [&gauge](float v) { gauge.level = v; },
                                1.0f, 1.0f)
            .SetTarget(gauge);
    };
    int completions = 0;
    tween::Move(a.transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    tween::Scale(a.transform(), {3, 3, 3}, 1.0f).OnComplete([&] { ++completions; });
    Tween g = gaugeTween();
    Tween onB = tween::Move(b.transform(), {0, 1, 0}, 1.0f);

    EXPECT_EQ(tween::KillTweensOf(gauge), 1);
    EXPECT_FALSE(g.IsActive());
    // The gauge's tween is already dead, which leaves the move and the scale. Passing true puts
    // both at their ends and runs their completions before the call returns.
    EXPECT_EQ(tween::KillTweensOf(a.transform(), true), 2);
    EXPECT_EQ(completions, 2);
    ExpectNear(a.transform().localScale(), {3, 3, 3});

    g = gaugeTween();
    tween::Move(a.transform(), {2, 0, 0}, 1.0f);
    EXPECT_EQ(tween::KillTweensOf(a), 2);  // the object: its transform and its components
    EXPECT_EQ(tween::KillTweensOf(a), 0);
    EXPECT_TRUE(onB.IsActive());
    Seconds(1.0f);
    // The move to x 2 was killed without completion before a frame ran, so the object is still
    // where the completed first move put it.
    ExpectNear(a.transform().position(), {1, 0, 0});
    EXPECT_FLOAT_EQ(gauge.level, 0.0f);
}

}  // namespace
