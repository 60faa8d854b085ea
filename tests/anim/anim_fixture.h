#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"

// A fresh engine per test and a few motions whose poses are easy to read back: the body
// bone's x angle carries a value.
class AnimTest : public ::testing::Test {
public:
    static ko::Motion Hold(float bodyX) {
        return [bodyX](const ko::MotionSample&) {
            ko::Pose p;
            p[ko::Bone::Body].x = bodyX;
            return p;
        };
    }
    // Body x = the state's own clock in tenths of a second; blend shows up on the head.
    static ko::Motion Clock() {
        return [](const ko::MotionSample& s) {
            ko::Pose p;
            p[ko::Bone::Body].x = s.time * 10.0f;
            p[ko::Bone::Head].x = s.blend;
            return p;
        };
    }

protected:
    AnimTest() { engine.rethrowExceptions = true; }

    // An object with an animator and a bone named "Body" it binds by name.
    ko::Animator& MakeAnimated(std::shared_ptr<const ko::AnimatorController> c) {
        ko::GameObject& obj = ko::GameObject::Create("Figure");
        body = &ko::GameObject::Create("Body", &obj.transform()).transform();
        return obj.AddComponent<ko::Animator>(std::move(c));
    }
    float BodyAngle() const {
        ko::Vector3 e = body->localEulerAngles();
        return e.x > 180 ? e.x - 360 : e.x;
    }

    ko::Engine engine;
    ko::Transform* body = nullptr;
};
