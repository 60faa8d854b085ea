// Cost of one headless frame of physics plus navigation: 30 runners on a 50 x 20 field with a
// few crates, each runner a navigation agent with a capsule on a kinematic body, wandering
// between random points; a walker crossing the field; a finish-line trigger. Target: at most
// 1 ms per frame in a Release build. The argument picks the agents' avoidance quality.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/move/walker_controller.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"

namespace {

using namespace ko;

struct Wander : Component {
    SeededRandom* random = nullptr;
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (!agent->hasPath() && !agent->pathPending())
            agent->SetDestination({random->Range(-23.0f, 23.0f), 0.0f, random->Range(-8.0f, 8.0f)});
    }
};

struct Forward : CharacterInput {
    float GetVerticalMovementInput() override { return 0.5f; }
};

class Field {
public:
    explicit Field(ObstacleAvoidanceType avoidance) {
        engine.rethrowExceptions = true;
        std::vector<NavBox> crates;
        auto& floor = GameObject::Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3(50, 1, 20));
        const Vector3 spots[] = {{-12, 0.75f, 3}, {-4, 0.75f, -4}, {6, 0.75f, 2}, {14, 0.75f, -3}};
        for (Vector3 p : spots) {
            auto& crate = GameObject::Create("Crate");
            crate.transform().SetPosition(p);
            crate.AddComponent<BoxCollider>(Vector3(2, 1.5f, 2));
            crates.emplace_back(p, Vector3(2, 1.5f, 2));
        }
        auto& finish = GameObject::Create("Finish");
        finish.transform().SetPosition({20, 1, 0});
        finish.AddComponent<BoxCollider>(Vector3(1, 2, 20)).isTrigger = true;
        NavMesh::Build({NavBox({0, -0.5f, 0}, {50, 1, 20})}, crates, 0.5f, 2.0f);
        for (int i = 0; i < 30; ++i) {
            auto& runner = GameObject::Create("Runner");
            runner.transform().SetPosition({-22.0f + (i % 3) * 1.5f, 0, -8.0f + (i / 3) * 1.7f});
            auto& agent = runner.AddComponent<NavMeshAgent>();
            agent.obstacleAvoidanceType = avoidance;
            runner.AddComponent<CapsuleCollider>(0.4f, 1.8f).center = {0, 0.9f, 0};
            runner.AddComponent<Rigidbody>().isKinematic = true;
            runner.AddComponent<Wander>().random = &random;
        }
        auto& walker = GameObject::Create("Walker");
        walker.transform().SetPosition({-20, 0.05f, 9});
        walker.AddComponent<Forward>();
        walker.AddComponent<WalkerController>().moveSpace = MoveSpace::World;
        engine.StepFrames(120);  // paths found, everybody under way
    }
    Engine engine;
    SeededRandom random{7};
};

void BM_PhysicsNavFrame(benchmark::State& state) {
    Field field(static_cast<ObstacleAvoidanceType>(state.range(0)));
    for (auto _ : state) field.engine.Step(1.0f / 60.0f);
    // A sanity figure: how many runners were walking when the run ended.
    int walking = 0;
    for (NavMeshAgent* a : GameObject::FindObjectsOfType<NavMeshAgent>())
        walking += a->velocity().magnitude() > 0.5f;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_PhysicsNavFrame)
    ->ArgName("avoidance")
    ->Arg(static_cast<int>(ObstacleAvoidanceType::None))
    ->Arg(static_cast<int>(ObstacleAvoidanceType::Low))
    ->Arg(static_cast<int>(ObstacleAvoidanceType::High))
    ->Unit(benchmark::kMicrosecond);

// The query side: an outline search like the candy's, 180 rays out and back plus a sphere
// overlap per crossing, among 200 small colliders that the search itself keeps adding to.
void BM_OutlineSearch(benchmark::State& state) {
    Engine engine;
    LayerMask::SetLayerName(20, "BenchShape");
    LayerMask::SetLayerName(21, "BenchNode");
    auto ring = std::make_shared<CollisionMesh>();
    const int segments = 64;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        Vector3 up{0, 0.05f, 0};
        auto base = static_cast<uint32_t>(ring->vertices.size());
        for (Vector3 v : {d0 - up, d1 - up, d1 + up, d0 + up}) ring->vertices.push_back(v * 1.0f);
        for (uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) ring->triangles.push_back(base + k);  // faces the middle
    }
    auto& shape = GameObject::Create("Shape");
    shape.layer = 20;
    shape.AddComponent<MeshCollider>().SetMesh(ring);
    for (int i = 0; i < 200; ++i) {
        auto& node = GameObject::Create("Node");
        node.layer = 21;
        node.transform().SetPosition(
            {static_cast<float>(i % 20) * 0.3f - 3.0f, 1.0f, static_cast<float>(i / 20) * 0.3f});
        node.AddComponent<BoxCollider>(Vector3(0.01f, 0.01f, 0.01f));
    }
    uint32_t shapeMask = 1u << 20, nodeMask = 1u << 21;
    for (auto _ : state) {
        int found = 0;
        for (int d = 0; d < 360; d += 2) {
            Vector3 dir = Quaternion::AngleAxis(static_cast<float>(d), Vector3::up()) * Vector3::forward();
            RaycastHit out, back;
            if (!Physics::Raycast({0, 0, 0}, dir, out, 6.0f, shapeMask)) continue;
            if (!Physics::Raycast(out.point, dir * -1.0f, back, 6.0f, shapeMask)) continue;
            found += Physics::OverlapSphere((out.point + back.point) * 0.5f, 0.006f, nodeMask).empty();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_OutlineSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
