// Fragment objects in a scene: where they stand, what they carry, how the shatter component
// keeps and deletes them, and how they move once they have bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fracture_checks.h"
#include "fracture_shapes.h"
#include "platform/fracture/fracture.h"
#include "platform/fracture/mesh_shatter.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

using namespace ko;
namespace fc = fracture_checks;

namespace {

class FractureObjectsTest : public ::testing::Test {
protected:
    FractureObjectsTest() { engine.rethrowExceptions = true; }

    GameObject& Source(MeshPtr mesh, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one(),
                       Transform* parent = nullptr) {
        GameObject& obj = GameObject::Create("Glass", parent);
        obj.layer = 9;
        obj.tag = "Glass";
        obj.transform().SetLocalPosition(position);
        obj.transform().SetLocalEulerAngles(euler);
        obj.transform().SetLocalScale(scale);
        AddMeshRenderer(obj, std::move(mesh), material);
        return obj;
    }

    // The fragments that hold a world point.
    static int Holders(const std::vector<GameObject*>& fragments, Vector3 world) {
        int n = 0;
        for (GameObject* f : fragments)
            n += fc::Contains(*f->GetComponent<MeshFilter>()->mesh,
                              f->transform().InverseTransformPoint(world));
        return n;
    }

    Engine engine;
    MaterialPtr material = Material::Create("Glass", Color(0.6f, 0.85f, 1.0f, 0.5f));
};

}  // namespace

TEST_F(FractureObjectsTest, FragmentsFillTheSpaceOfAMovedTurnedScaledSource) {
    GameObject& stand = GameObject::Create("Stand");
    stand.transform().SetPosition({3, 1, -2});
    stand.transform().SetEulerAngles({0, 30, 0});
    // A glass panel: a unit cube scaled flat, turned and placed under a parent.
    GameObject& panel =
        Source(primitives::Cube(), {0.5f, 1.0f, 0}, {10, 20, 5}, {2, 1.2f, 0.05f}, &stand.transform());
    FractureSettings s;
    s.voronoi.cells = 9;
    SeededRandom random(3);
    std::vector<GameObject*> fragments = FractureObject(panel, s, &random);
    ASSERT_EQ(fragments.size(), 9u);

    float volume = 0;
    for (GameObject* f : fragments) {
        EXPECT_EQ(f->transform().parent(), &stand.transform());
        EXPECT_EQ(f->layer, 9);
        EXPECT_EQ(f->tag, "Glass");
        EXPECT_EQ(f->GetComponent<MeshRenderer>()->material, material);
        const Mesh& mesh = *f->GetComponent<MeshFilter>()->mesh;
        EXPECT_TRUE(fc::IsClosed(mesh));
        EXPECT_TRUE(fc::NormalsPointOut(mesh));
        auto* collider = f->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->convex);
        EXPECT_GE(collider->mesh()->vertices.size(), 4u);
        volume += f->GetComponent<FractureFragment>()->volume;
    }
    EXPECT_NEAR(volume, 2 * 1.2f * 0.05f, 1e-4f);

    // Points in the panel are in exactly one fragment, points beside it in none.
    const Mesh& cube = *panel.GetComponent<MeshFilter>()->mesh;
    SeededRandom probes(8);
    int inside = 0;
    for (int i = 0; i < 300; ++i) {
        Vector3 local(probes.Range(-0.6f, 0.6f), probes.Range(-0.6f, 0.6f), probes.Range(-0.8f, 0.8f));
        bool inPanel = fc::Contains(cube, local);
        inside += inPanel;
        EXPECT_EQ(Holders(fragments, panel.transform().TransformPoint(local)), inPanel ? 1 : 0) << i;
    }
    EXPECT_GT(inside, 50);
}

TEST_F(FractureObjectsTest, CutFacesCarryTheInteriorTint) {
    GameObject& box = Source(primitives::Cube(), {0, 0, 0});
    FractureSettings s;
    s.type = FractureType::Radial;
    s.radial.rays = 2;  // two halves, cut through the middle
    s.fragments.interiorColor = Color(1, 0.5f, 0.25f);
    std::vector<GameObject*> halves = FractureObject(box, s);
    ASSERT_EQ(halves.size(), 2u);
    for (GameObject* h : halves) {
        const Mesh& m = *h->GetComponent<MeshFilter>()->mesh;
        ASSERT_EQ(m.colors.size(), m.positions.size());
        float tinted = 0, plain = 0;
        for (size_t t = 0; t < m.indices.size() / 3; ++t) {
            Vector3 a = fc::Corner(m, t, 0), b = fc::Corner(m, t, 1), c = fc::Corner(m, t, 2);
            float area = Vector3::Cross(b - a, c - a).magnitude() * 0.5f;
            (m.colors[m.indices[t * 3]] == s.fragments.interiorColor ? tinted : plain) += area;
        }
        EXPECT_NEAR(tinted, 1.0f, 1e-4f);  // the 1 x 1 cut
        EXPECT_NEAR(plain, 3.0f, 1e-4f);   // half of the cube's six faces
    }
}

TEST_F(FractureObjectsTest, ShatterKeepsReplacesAndDeletesItsFragments) {
    GameObject& candy = Source(primitives::ExtrudedOutline(fracture_shapes::Outline(6, 1, 0.6f), 0.1f),
                               {0, 1, 0}, {90, 0, 0});
    auto& shatter = candy.AddComponent<MeshShatter>();
    SeededRandom random(11);
    shatter.random = &random;
    shatter.SetRadial(5, 0, 0.01f, 0.0f, 0.4f);  // about the world's vertical: the candy lies flat
    const auto& first = shatter.Fragment();
    ASSERT_EQ(first.size(), 6u);  // a speck of a centre piece and five wedges
    for (GameObject* f : shatter.fragments()) {
        EXPECT_TRUE(shatter.IsFragment(*f));
        f->name = "first";
    }

    // Fragmenting again replaces the list: the earlier pieces are gone.
    size_t before = engine.objectCount();
    shatter.SetVoronoi(4);
    shatter.Fragment();
    EXPECT_EQ(shatter.fragmentCount(), 4);
    EXPECT_EQ(engine.objectCount(), before - 6 + 4);
    EXPECT_EQ(GameObject::Find("first"), nullptr);

    // Or adds to it.
    shatter.Fragment(false);
    EXPECT_EQ(shatter.fragmentCount(), 8);

    // Deleting removes every one of them, and the source stays.
    shatter.DeleteFragments();
    engine.StepFrames(1);
    EXPECT_EQ(shatter.fragmentCount(), 0);
    EXPECT_EQ(engine.objectCount(), before - 6);
    EXPECT_EQ(GameObject::FindObjectsOfType<FractureFragment>().size(), 0u);
    EXPECT_NE(GameObject::Find("Glass"), nullptr);
}

TEST_F(FractureObjectsTest, RadialAxisInWorldSpaceFollowsTheTurnedSource) {
    // The outline lies in its own xy plane; turned 90 degrees about x it lies flat, so a fracture
    // about the world's vertical cuts it into wedges seen from above.
    GameObject& candy =
        Source(primitives::ExtrudedOutline(fracture_shapes::Outline(8, 1), 0.1f), {0, 0, 0}, {90, 0, 0});
    FractureSettings s;
    s.type = FractureType::Radial;
    s.radial.rays = 4;
    std::vector<GameObject*> wedges = FractureObject(candy, s);
    ASSERT_EQ(wedges.size(), 4u);
    for (GameObject* w : wedges) {
        Vector3 c = w->transform().position();
        EXPECT_NEAR(c.y, 0.0f, 1e-4f);  // every wedge is as thick as the candy, centred on it
        EXPECT_GT(std::hypot(c.x, c.z), 0.2f);
    }
}

TEST_F(FractureObjectsTest, FragmentsWithBodiesFlyOnAsTheSourceDidAndFall) {
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3(40, 1, 40));

    GameObject& box = Source(primitives::Cube(), {0, 3, 0});
    box.AddComponent<BoxCollider>();
    auto& body = box.AddComponent<Rigidbody>();
    body.mass = 4;
    body.useGravity = false;
    body.SetVelocity({2, 0, 0});
    engine.StepFrames(2);
    ASSERT_NEAR(body.velocity().x, 2.0f, 1e-3f);

    FractureSettings s;
    s.voronoi.cells = 6;
    s.fragments.addRigidbodies = true;
    SeededRandom random(5);
    std::vector<GameObject*> fragments = FractureObject(box, s, &random);
    ASSERT_EQ(fragments.size(), 6u);
    GameObject::Destroy(box);
    float mass = 0;
    std::vector<Ref<GameObject>> alive;
    for (GameObject* f : fragments) {
        auto* b = f->GetComponent<Rigidbody>();
        ASSERT_NE(b, nullptr);
        b->useGravity = true;
        mass += b->mass;
        alive.emplace_back(f);
    }
    EXPECT_NEAR(mass, 4.0f, 1e-3f);
    float startX = fragments[0]->transform().position().x;
    engine.StepSeconds(0.5f);
    EXPECT_GT(fragments[0]->transform().position().x, startX + 0.5f);  // kept the source's speed
    engine.StepSeconds(3.0f);
    for (GameObject* f : fragments) EXPECT_LT(f->transform().position().y, 1.0f);   // down on the floor
    for (GameObject* f : fragments) EXPECT_GT(f->transform().position().y, -0.2f);  // and not through it

    DeleteFragments(alive);
    engine.StepFrames(1);
    EXPECT_TRUE(alive.empty());
    EXPECT_EQ(GameObject::FindObjectsOfType<FractureFragment>().size(), 0u);
}

TEST_F(FractureObjectsTest, SameSeedSameFragmentsOtherSeedOthers) {
    GameObject& a = Source(primitives::Cube({1, 2, 1}), {0, 0, 0});
    auto corners = [&](uint64_t seed) {
        FractureSettings s;
        s.voronoi.cells = 5;
        SeededRandom random(seed);
        std::vector<Vector3> out;
        for (GameObject* f : FractureObject(a, s, &random)) out.push_back(f->transform().position());
        return out;
    };
    auto first = corners(21), again = corners(21), other = corners(22);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(FractureObjectsTest, NothingToBreakGivesNoFragments) {
    GameObject& empty = GameObject::Create("Empty");
    GameObject& sheet = Source(primitives::Plane(2, 2), {0, 0, 0});  // open: no volume
    FractureSettings s;
    size_t before = engine.objectCount();
    EXPECT_TRUE(FractureObject(empty, s).empty());
    EXPECT_TRUE(FractureObject(sheet, s).empty());
    EXPECT_EQ(engine.objectCount(), before);
}
