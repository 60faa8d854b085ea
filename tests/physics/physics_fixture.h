#pragma once
// A fresh engine per test plus helpers to place colliders and watch contact callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

// Records every contact callback of its object as "enter:other", "stay:other", ...
struct ContactLog : ko::Component {
    std::vector<std::string> events;
    void OnTriggerEnter(ko::Collider& o) override { events.push_back("enter:" + o.gameObject().name); }
    void OnTriggerStay(ko::Collider& o) override { events.push_back("stay:" + o.gameObject().name); }
    void OnTriggerExit(ko::Collider& o) override { events.push_back("exit:" + o.gameObject().name); }
    void OnCollisionEnter(ko::Collider& o) override { events.push_back("hit:" + o.gameObject().name); }
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
    // The events with consecutive repeats folded: enter, stay, stay, exit -> enter, stay, exit.
    std::vector<std::string> Folded() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { engine.rethrowExceptions = true; }

    ko::GameObject& Box(const std::string& name, ko::Vector3 position, ko::Vector3 size,
                        bool trigger = false) {
        auto& obj = ko::GameObject::Create(name);
        obj.transform().SetPosition(position);
        auto& box = obj.AddComponent<ko::BoxCollider>(size);
        box.isTrigger = trigger;
        return obj;
    }
    ko::GameObject& Ball(const std::string& name, ko::Vector3 position, float radius, bool body = true) {
        auto& obj = ko::GameObject::Create(name);
        obj.transform().SetPosition(position);
        obj.AddComponent<ko::SphereCollider>(radius);
        if (body) obj.AddComponent<ko::Rigidbody>();
        return obj;
    }
    // One fixed step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(ko::Time::fixedDeltaTime);
    }

    ko::Engine engine;
};
