/*
 * Gives render tests an engine they can step, short ways to fill its scene, and access to the
 * planned frame, so batching can be checked without drawing.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

// A fresh headless engine per test, with helpers that place cameras and meshes.
class RenderTest : public ::testing::Test {
protected:
    // Exceptions thrown inside components come out of the stepping calls, so they fail the test
    // instead of passing unnoticed.
    RenderTest() { engine.rethrowExceptions = true; }

    ko::Camera& MakeCamera(ko::Vector3 position, ko::Vector3 lookAt, const char* tag = "MainCamera") {
        ko::GameObject& obj = ko::GameObject::Create("Camera");
        obj.tag = tag;
        obj.transform().SetPosition(position);
        obj.transform().LookAt(lookAt);
        return obj.AddComponent<ko::Camera>();
    }

    ko::MeshRenderer& MakeRenderer(ko::MeshPtr mesh, ko::MaterialPtr material, ko::Vector3 position,
                                   int layer = 0) {
        ko::GameObject& obj = ko::GameObject::Create("Mesh");
        obj.layer = layer;
        obj.transform().SetPosition(position);
        return ko::AddMeshRenderer(obj, std::move(mesh), std::move(material));
    }

    // Planning fills the frame from the scene as it stands at the call; later changes need a new
    // plan.
    ko::CameraFrame Plan(const ko::Camera& camera) {
        ko::CameraFrame frame;
        ko::RenderSystem::Current().PlanFrame(camera, frame);
        return frame;
    }

    // Counts drawn instances rather than batches: batches of 3 and 5 give 8.
    static int InstanceCount(const std::vector<ko::MeshBatch>& batches) {
        int n = 0;
        for (const auto& b : batches) n += static_cast<int>(b.instanceCount);
        return n;
    }

    ko::Engine engine;
};
