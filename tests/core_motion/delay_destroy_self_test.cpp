/*
 * Checks when DelayDestroySelf takes its object out of the scene, watching it through a Ref, which
 * turns empty on destruction where a plain reference would dangle.
 */
#include <gtest/gtest.h>

#include "core/delay_destroy_self.h"
#include "platform/engine/engine.h"

using namespace ko;

namespace {

class DelayDestroySelfTest : public ::testing::Test {
protected:
    DelayDestroySelfTest() { engine.rethrowExceptions = true; }
    Engine engine;
};

TEST_F(DelayDestroySelfTest, DestroysItsObjectWhenTheDelayIsOver) {
    auto& obj = GameObject::Create("effect");
    GameObject::Create("spark", &obj.transform());
    auto& self = obj.AddComponent<DelayDestroySelf>();
    Ref<DelayDestroySelf> ref(self);
    engine.StepFrames(2);
    float start = Time::time();
    self.DoDelayDestroy(1.0f);
    self.DoDelayDestroy(1.5f);  // a second request is harmless
    // The two steps bracket the 1.0 s deadline: the object is alive at 0.98 s and gone with its
    // child at 1.01 s, so the earlier request decides.
    engine.StepSeconds(0.98f);
    ASSERT_TRUE(ref);
    EXPECT_NE(GameObject::Find("spark"), nullptr);
    engine.StepSeconds(0.03f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("effect"), nullptr);
    EXPECT_EQ(GameObject::Find("spark"), nullptr);
    EXPECT_NEAR(Time::time() - start, 1.0f, 0.02f);
    // Runs past the second request's 1.5 s as well, to show that it adds nothing to
    // orphanedSchedules.
    engine.StepSeconds(1.0f);
    EXPECT_EQ(engine.orphanedSchedules(), 0u);
}

TEST_F(DelayDestroySelfTest, DestroySelfAndAZeroDelay) {
    auto& now = GameObject::Create("now");
    Ref<DelayDestroySelf> a(now.AddComponent<DelayDestroySelf>());
    a->DestroySelf();  // between frames: at once
    EXPECT_FALSE(a);

    auto& soon = GameObject::Create("soon");
    Ref<DelayDestroySelf> b(soon.AddComponent<DelayDestroySelf>());
    b->DoDelayDestroy(0.0f);
    EXPECT_TRUE(b);  // never in the frame it was asked
    engine.StepFrames(1);
    EXPECT_FALSE(b);
}

}  // namespace
