// Cost of one headless frame of physics plus navigation: 30 runners on a 50 x 20 field with a
// few crates, each runner a navigation agent with a capsule on a kinematic body, wandering
// between random points; a walker crossing the field; a finish-line trigger. Target: at most
// 1 ms per frame in a Release build. The argument picks the agents' avoidance quality.
//
// Beside it the floor: the same field as a bare loop of Bullet and DetourCrowd with no engine
// (60 frames and 50 physics steps a second), what the frame cannot cost less than. The closing
// lines give our frame as a multiple of the floor: the wrapper's own cost.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/move/walker_controller.h"
#include "platform/nav/detail/navmesh_builder.h"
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

// --- the floor ----------------------------------------------------------------------------

// The field above without the engine: Bullet's world with the floor, the crates, the finish
// trigger (a ghost object, its overlaps read every step) and 30 kinematic capsules; a
// DetourCrowd of 30 agents on the same navigation mesh with the same agent settings, each
// sent to a new random point when it gets there. Per frame: the crowd's update, then every
// 0.02 s of accumulated time the capsules are moved to their agents and the world steps.
class BareField {
public:
    static constexpr int kAgents = 30;
    static constexpr float kFrame = 1.0f / 60.0f, kStep = 0.02f;

    explicit BareField(int avoidance) {
        world_.setGravity({0, -9.81f, 0});
        world_.getPairCache()->setInternalGhostPairCallback(&ghostPairs_);
        AddStatic(floorShape_, {0, -0.5f, 0});
        const btVector3 spots[] = {{-12, 0.75f, 3}, {-4, 0.75f, -4}, {6, 0.75f, 2}, {14, 0.75f, -3}};
        std::vector<ko::NavBox> crates;
        for (const btVector3& p : spots) {
            AddStatic(crateShape_, p);
            crates.emplace_back(ko::Vector3(p.x(), p.y(), p.z()), ko::Vector3(2, 1.5f, 2));
        }
        finish_.setCollisionShape(&finishShape_);
        finish_.setWorldTransform(btTransform(btQuaternion::getIdentity(), {20, 1, 0}));
        finish_.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_.addCollisionObject(&finish_, btBroadphaseProxy::SensorTrigger,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger);

        std::string error;
        mesh_ = ko::nav_detail::BuildNavMesh({ko::NavBox({0, -0.5f, 0}, {50, 1, 20})}, crates, 0.5f, 2.0f, {},
                                             error);
        query_->init(mesh_.get(), 2048);
        filter_.setIncludeFlags(ko::nav_detail::kWalkableFlag);
        crowd_->init(64, 1.0f, mesh_.get());
        const unsigned char presets[3][3] = {{5, 1, 1}, {5, 2, 2}, {7, 3, 3}};  // as the wrapper's
        for (int i = 0; i < 3; ++i) {
            dtObstacleAvoidanceParams p;
            std::memcpy(&p, crowd_->getObstacleAvoidanceParams(0), sizeof(p));
            p.velBias = 0.5f;
            p.adaptiveDivs = presets[i][0];
            p.adaptiveRings = presets[i][1];
            p.adaptiveDepth = presets[i][2];
            crowd_->setObstacleAvoidanceParams(i, &p);
        }
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.collisionQueryRange = params.radius * 4.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS;
        if (avoidance > 0) {
            params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            params.obstacleAvoidanceType = static_cast<unsigned char>(avoidance - 1);
        }
        for (int i = 0; i < kAgents; ++i) {
            float at[3] = {-22.0f + (i % 3) * 1.5f, 0, -8.0f + (i / 3) * 1.7f};
            float snapped[3];
            Nearest(at, snapped);
            agents_[i] = crowd_->addAgent(snapped, &params);
            auto& b = bodies_[i];
            b.motion = std::make_unique<btDefaultMotionState>(Pose(snapped));
            b.body = std::make_unique<btRigidBody>(0.0f, b.motion.get(), &capsuleShape_);
            b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.body->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(b.body.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        for (int i = 0; i < 120; ++i) Frame();  // paths found, everybody under way
    }
    ~BareField() {
        for (auto& b : bodies_) world_.removeRigidBody(b.body.get());
        for (auto& s : statics_) world_.removeCollisionObject(s.get());
        world_.removeCollisionObject(&finish_);
    }

    void Frame() {
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* a = crowd_->getAgent(agents_[i]);
            // There: the end of the path in sight and within a body's width (the crowd
            // slows an agent down over that last stretch, and others crowd the spot).
            bool there = a->targetState == DT_CROWDAGENT_TARGET_VALID &&
                         (a->ncorners == 0 || ((a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) &&
                                               dtVdist2D(a->npos, &a->cornerVerts[(a->ncorners - 1) * 3]) <
                                                   2 * a->params.radius));
            bool idle = there || a->targetState == DT_CROWDAGENT_TARGET_NONE ||
                        a->targetState == DT_CROWDAGENT_TARGET_FAILED;
            if (!idle) continue;
            float want[3] = {Range(-23, 23), 0, Range(-8, 8)}, target[3];
            if (dtPolyRef ref = Nearest(want, target)) crowd_->requestMoveTarget(agents_[i], ref, target);
        }
        crowd_->update(kFrame, nullptr);
        for (int i = 0; i < kAgents; ++i)
            std::memcpy(positions_[i], crowd_->getAgent(agents_[i])->npos, sizeof(float) * 3);
        for (accumulated_ += kFrame; accumulated_ >= kStep; accumulated_ -= kStep) {
            for (int i = 0; i < kAgents; ++i) bodies_[i].motion->setWorldTransform(Pose(positions_[i]));
            world_.stepSimulation(kStep, 0, kStep);
            insideFinish_ = finish_.getNumOverlappingObjects();
        }
    }
    int walking() const {
        int n = 0;
        for (int i = 0; i < kAgents; ++i) n += dtVlen(crowd_->getAgent(agents_[i])->vel) > 0.5f;
        return n;
    }

private:
    struct Body {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
    };
    struct CrowdFree {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    struct QueryFree {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };

    static btTransform Pose(const float* p) {
        return btTransform(btQuaternion::getIdentity(), {p[0], p[1] + 0.9f, p[2]});
    }
    void AddStatic(btCollisionShape& shape, btVector3 at) {
        auto& obj = statics_.emplace_back(std::make_unique<btCollisionObject>());
        obj->setCollisionShape(&shape);
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world_.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    dtPolyRef Nearest(const float* p, float* out) const {
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        query_->findNearestPoly(p, extents, &filter_, &ref, out);
        return ref;
    }
    float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btGhostPairCallback ghostPairs_;
    btBoxShape floorShape_{{25, 0.5f, 10}};
    btBoxShape crateShape_{{1, 0.75f, 1}};
    btBoxShape finishShape_{{0.5f, 1, 10}};
    btCapsuleShape capsuleShape_{0.4f, 1.0f};  // 1.8 tall in all
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    btPairCachingGhostObject finish_;
    Body bodies_[kAgents];
    ko::nav_detail::NavMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query_{dtAllocNavMeshQuery()};
    std::unique_ptr<dtCrowd, CrowdFree> crowd_{dtAllocCrowd()};
    dtQueryFilter filter_;
    int agents_[kAgents] = {};
    float positions_[kAgents][3] = {};
    float accumulated_ = 0;
    int insideFinish_ = 0;
    std::mt19937 random_{7};
};

void BM_BareFloorFrame(benchmark::State& state) {
    BareField field(static_cast<int>(state.range(0)));
    for (auto _ : state) field.Frame();
    state.counters["walking"] = field.walking();
}
BENCHMARK(BM_BareFloorFrame)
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

// Remembers each run's time per iteration so the closing lines can set frame beside floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                microseconds[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    std::map<std::string, double> microseconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* avoidance : {"0", "1", "3"}) {
        auto frame = reporter.microseconds.find(std::string("BM_PhysicsNavFrame/avoidance:") + avoidance);
        auto floor = reporter.microseconds.find(std::string("BM_BareFloorFrame/avoidance:") + avoidance);
        if (frame == reporter.microseconds.end() || floor == reporter.microseconds.end()) continue;
        std::printf("wrapper cost, avoidance %s: frame %.1f us / floor %.1f us = %.2fx\n", avoidance,
                    frame->second, floor->second, frame->second / floor->second);
    }
    benchmark::Shutdown();
    return 0;
}
