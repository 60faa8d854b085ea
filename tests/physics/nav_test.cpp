// Navigation: agents find their way, stop on the spot when told, and keep apart.
#include <cmath>

#include "physics_fixture.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

using namespace ko;

namespace {

class NavTest : public PhysicsTest {
protected:
    // A 50 x 20 field with its top at y = 0.
    bool BuildField(const std::vector<NavBox>& obstacles = {}) {
        return NavMesh::Build({NavBox{{0, -0.5f, 0}, {50, 1, 20}}}, obstacles, 0.5f, 2.0f);
    }
    NavMeshAgent& Agent(const std::string& name, Vector3 at) {
        auto& obj = GameObject::Create(name);
        obj.transform().SetPosition(at);
        return obj.AddComponent<NavMeshAgent>();
    }
    void Frames(int n) { engine.StepFrames(n); }
};

float FlatDistance(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

TEST_F(NavTest, AgentWalksAroundAWallToItsDestinationAndHalts) {
    NavBox wall{{0, 1, -2}, {2, 2, 16}};  // leaves a gap at z 6 .. 10
    ASSERT_TRUE(BuildField({wall}));
    auto& agent = Agent("Runner", {-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    EXPECT_TRUE(agent.pathPending());
    Frames(2);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), 22.0f);  // the way round, not the straight 20
    bool enteredWall = false;
    for (int i = 0; i < 60 * 20 && agent.hasPath(); ++i) {
        Frames(1);
        Vector3 p = agent.transform().position();
        enteredWall |= std::fabs(p.x) < 1.0f && p.z < 6.0f;
    }
    Frames(30);
    EXPECT_FALSE(enteredWall);
    EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, 0}), 0.1f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.02f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_LT(agent.velocity().magnitude(), 1e-3f);
}

TEST_F(NavTest, AgentTurnsTowardsWhereItWalks) {
    ASSERT_TRUE(BuildField());
    auto& agent = Agent("Runner", {0, 0, 0});
    agent.angularSpeed = 360.0f;
    agent.SetDestination({0, 0, -8});
    Frames(90);
    EXPECT_LT(Vector3::Angle(agent.transform().forward(), {0, 0, -1}), 2.0f);
}

TEST_F(NavTest, StoppedAgentComesToRestAndNobodyPushesIt) {
    ASSERT_TRUE(BuildField());
    auto& agent = Agent("Stopper", {-10, 0, 0});
    agent.SetDestination({10, 0, 0});
    Frames(60);
    EXPECT_GT(agent.velocity().magnitude(), 3.0f);
    agent.isStopped = true;
    Frames(40);  // brakes at 8 units/s2 from 3.5 units/s: under half a second
    EXPECT_LT(agent.velocity().magnitude(), 1e-3f);
    Vector3 rest = agent.transform().position();
    // A file of walkers that do not look ahead heads right through its spot.
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 4; ++i) {
        auto& w = Agent("Walker" + std::to_string(i), {rest.x + 6 + i * 1.2f, 0, rest.z + 0.05f * i});
        w.obstacleAvoidanceType = ObstacleAvoidanceType::None;
        w.SetDestination({rest.x - 6, 0, rest.z});
        walkers.push_back(&w);
    }
    float worst = 0.0f;
    Vector3 last = rest;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        Vector3 now = agent.transform().position();
        worst = std::max(worst, Vector3::Distance(now, last));
        last = now;
    }
    EXPECT_LE(worst, 1e-4f);
    for (NavMeshAgent* w : walkers) EXPECT_LT(w->transform().position().x, rest.x - 2.0f);  // they went round
    // Let go, it carries on to where it was going.
    agent.isStopped = false;
    Frames(60 * 8);
    EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, 0}), 0.1f);
}

TEST_F(NavTest, ThirtyAgentsSentToOnePointSpreadAroundIt) {
    ASSERT_TRUE(BuildField());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        auto& a = Agent("Agent" + std::to_string(i), {-20.0f + (i % 5) * 1.5f, 0, -6.0f + (i / 5) * 2.0f});
        ASSERT_TRUE(a.SetDestination({15, 0, 0}));
        agents.push_back(&a);
    }
    Frames(60 * 15);
    float closest = 1e9f, farthest = 0.0f;
    for (size_t i = 0; i < agents.size(); ++i) {
        Vector3 p = agents[i]->transform().position();
        farthest = std::max(farthest, FlatDistance(p, {15, 0, 0}));
        for (size_t j = i + 1; j < agents.size(); ++j)
            closest = std::min(closest, FlatDistance(p, agents[j]->transform().position()));
    }
    EXPECT_GT(closest, 0.6f);   // two radii are 1.0; nobody stands inside another
    EXPECT_LT(farthest, 6.0f);  // and they all made it there
}

TEST_F(NavTest, AgentCarryingAPhysicsBodyStillWalksItsPath) {
    ASSERT_TRUE(BuildField());
    Box("Floor", {0, -0.5f, 0}, {50, 1, 20});
    auto& agent = Agent("Runner", {-5, 0, 0});
    agent.gameObject().AddComponent<CapsuleCollider>(0.4f, 1.8f).center = {0, 0.9f, 0};
    agent.gameObject().AddComponent<Rigidbody>().SetFreezeRotation(true);  // gravity on, like a character
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Frames(60 * 5);
    EXPECT_LT(FlatDistance(agent.transform().position(), {5, 0, 0}), 0.1f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.02f);
}

TEST_F(NavTest, PlacementFollowsTheMeshAndTheTransform) {
    auto& agent = Agent("Runner", {0, 3, 0});
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));  // no mesh yet
    Frames(1);
    EXPECT_FALSE(agent.isOnNavMesh());
    ASSERT_TRUE(BuildField());
    Frames(1);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.02f);  // dropped onto the floor
    EXPECT_FALSE(agent.SetDestination({0, 0, 40}));            // far off the field
    // Code moving the transform warps the agent there.
    agent.transform().SetPosition({8, 0, 5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    Frames(60 * 5);
    EXPECT_LT(FlatDistance(agent.transform().position(), {8, 0, -5}), 0.1f);
    EXPECT_FALSE(NavMesh::Build({}, {}, 0.5f, 2.0f));  // a failed build leaves the mesh as it was
    EXPECT_TRUE(NavMesh::IsBuilt());
}

TEST_F(NavTest, BuildingTheSameFieldAgainGivesTheSameMeshAndAnotherFieldItsOwn) {
    // A crate in the middle: the mesh has a hole there.
    NavBox crate{{0, 0.75f, 0}, {4, 1.5f, 4}};
    Vector3 onMesh;
    ASSERT_TRUE(BuildField({crate}));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.5f, onMesh));
    // Again, as the next match of the same scene builds it: the same hole, the same edges.
    ASSERT_TRUE(BuildField({crate}));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.5f, onMesh));
    ASSERT_TRUE(NavMesh::SamplePosition({2.6f, 0, 0}, 0.5f, onMesh));
    float edge = onMesh.x;
    // The crate moved: the old mesh must not come back.
    ASSERT_TRUE(BuildField({NavBox{{10, 0.75f, 0}, {4, 1.5f, 4}}}));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.5f, onMesh));
    EXPECT_FALSE(NavMesh::SamplePosition({10, 0, 0}, 0.5f, onMesh));
    // And back: the first mesh, edge for edge.
    ASSERT_TRUE(BuildField({crate}));
    ASSERT_TRUE(NavMesh::SamplePosition({2.6f, 0, 0}, 0.5f, onMesh));
    EXPECT_FLOAT_EQ(onMesh.x, edge);
    // Agents walk on a mesh that came from the kept one.
    auto& agent = Agent("Runner", {-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Frames(60 * 12);
    EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, 0}), 0.1f);
}

}  // namespace
