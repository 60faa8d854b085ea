/*
 * Checks the built humanoid figure as a whole: its mesh cost, size, poses and colours. The tests
 * build a figure on an empty object, some with an animator, then measure world-space points of
 * meshes and bones after the engine has stepped. Measuring in world space covers the rig and the
 * motions together, since a wrong bone offset or a wrong angle both move the points.
 */
#include <algorithm>
#include <cmath>

#include "anim_fixture.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/render/mesh_renderer.h"

using namespace ko;

namespace {

class HumanoidRigTest : public AnimTest {
protected:
    // World-space lowest and highest points of every mesh of the figure.
    static std::pair<float, float> VerticalExtent(const GameObject& obj) {
        // Both start beyond any real height so that the first point replaces them. A figure
        // without meshes would return lo above hi.
        float lo = 1e9f, hi = -1e9f;
        for (const MeshFilter* f : obj.GetComponentsInChildren<MeshFilter>())
            for (const Vector3& p : f->mesh->positions) {
                // Each point goes through its mesh's own transform, so the extent follows the
                // current pose and not just the rest shape.
                float y = f->transform().TransformPoint(p).y;
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
        return {lo, hi};
    }
    // A small controller for the posed tests. Binding the blend of "Run" to "RandomAction" lets a
    // test choose the run style by setting one float.
    static std::shared_ptr<AnimatorController> Contestant() {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("RandomAction", AnimatorParameterType::Float);
        humanoid::AddState(*c, "Idle", HumanMotion::Idle);
        humanoid::AddState(*c, "Run", HumanMotion::Run).blendParameter = "RandomAction";
        humanoid::AddState(*c, "Dead", HumanMotion::Dead);
        return c;
    }
};

TEST_F(HumanoidRigTest, FigureStaysWithinTheTriangleBudgetAndSharesItsMeshes) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    HumanoidRig ra = HumanoidRig::Build(a);
    HumanoidRig rb = HumanoidRig::Build(b, {.color = Color::Hex(0xFF5A5A), .girth = 1.3f});
    EXPECT_LE(HumanoidRig::TriangleCount(a), 800);
    EXPECT_GE(HumanoidRig::TriangleCount(a), 300);  // still round, not a box
    EXPECT_LE(HumanoidRig::TriangleCount(b), 800);
    // Compares the mesh pointers, so equal copies would fail. The second figure has another girth
    // and colour and must still share the head mesh.
    EXPECT_EQ(ra.bone(Bone::Head).gameObject().GetComponent<MeshFilter>()->mesh,
              rb.bone(Bone::Head).gameObject().GetComponent<MeshFilter>()->mesh);
    EXPECT_NE(ra.material, rb.material);  // each figure its own colour
    EXPECT_EQ(rb.material->color, Color::Hex(0xFF5A5A));
}

TEST_F(HumanoidRigTest, FigureStandsOnItsOriginAtContestantHeight) {
    for (float height : {1.0f, 2.5f}) {
        GameObject& g = GameObject::Create("Figure");
        // Moved sideways only; the height stays 0, so the feet are expected at 0.
        g.transform().SetPosition({3, 0, -2});
        HumanoidRig::Build(g, {.height = height});
        auto [lo, hi] = VerticalExtent(g);
        EXPECT_NEAR(lo, 0, 0.02f * height);
        // The tolerance grows with the figure: a height of 2.5 expects the top at 4.125, give or
        // take 0.25.
        EXPECT_NEAR(hi, 1.65f * height, 0.1f * height);
    }
}

TEST_F(HumanoidRigTest, AnimatorPosesTheBonesAndTheRunStyleChangesTheLimbs) {
    GameObject& g = GameObject::Create("Runner");
    HumanoidRig rig = HumanoidRig::Build(g, {}, Contestant());
    ASSERT_EQ(rig.animator, g.GetComponent<Animator>());
    // The same variation for both runs leaves the style as the only intended difference.
    rig.animator->variation = 0;
    rig.animator->Play("Run");
    // The right hand's path over half a second, for two styles.
    auto handPath = [&](float style) {
        rig.animator->SetFloat("RandomAction", style);
        // Played anew for each style so that equal indices in the two paths stand for the same
        // moment of the run.
        rig.animator->Play("Run", 0.0f);
        std::vector<Vector3> path;
        for (int f = 0; f < 30; ++f) {
            engine.StepFrames(1);
            // A point 0.36 below the arm bone's origin in the bone's own space, so it swings with
            // the arm.
            path.push_back(rig.bone(Bone::ArmR).TransformPoint({0, -0.36f, 0}));
        }
        return path;
    };
    auto jog = handPath(0.0f), flail = handPath(0.5f);
    float apart = 0, jogTop = -1e9f, flailTop = -1e9f;
    for (size_t i = 0; i < jog.size(); ++i) {
        // Compares the hands frame by frame and keeps the widest gap; one clearly different moment
        // is enough.
        apart = std::max(apart, Vector3::Distance(jog[i], flail[i]));
        jogTop = std::max(jogTop, jog[i].y);
        flailTop = std::max(flailTop, flail[i].y);
    }
    EXPECT_GT(apart, 0.2f);
    EXPECT_GT(flailTop, 1.2f);  // flailing throws the hands up over the shoulders
    EXPECT_LT(jogTop, 1.0f);
}

TEST_F(HumanoidRigTest, DeadFigureLiesOnItsBack) {
    GameObject& g = GameObject::Create("Shot");
    HumanoidRig rig = HumanoidRig::Build(g, {}, Contestant());
    rig.animator->Play("Dead");
    // Gives the fall time to play out before the resting pose is measured.
    engine.StepSeconds(1.5f);
    Vector3 head = rig.bone(Bone::Head).position();
    EXPECT_LT(head.y, 0.7f);
    EXPECT_LT(head.z, -0.8f);  // fell backwards (the figure faces +z)
    auto [lo, hi] = VerticalExtent(g);
    EXPECT_GT(lo, -0.08f);  // lying on the floor, not sunk into it
    EXPECT_LT(hi, 0.9f);
    ASSERT_NE(rig.eyes, nullptr);
    // Closed eyes are read from the flattened height of the eyes object, not from the pose.
    EXPECT_LT(rig.eyes->localScale().y, 0.2f);  // eyes shut
}

TEST_F(HumanoidRigTest, BrightColoursAreSaturatedAndLight) {
    // A fixed seed gives the same 50 colours on each run, so a failure can be repeated.
    SeededRandom random(7);
    for (int i = 0; i < 50; ++i) {
        Color c = HumanoidRig::RandomBrightColor(random);
        float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        EXPECT_GE(hi, 0.85f);
        // The spread over the largest channel is the saturation. A colour of 1, 0.4, 0.4 gives 0.6
        // and passes; 1, 0.5, 0.5 gives 0.5 and fails.
        EXPECT_GE((hi - lo) / hi, 0.55f);
    }
    EXPECT_EQ(HumanoidRig::BrightColor(0, 1, 1), Color(1, 0, 0));
    // The hue runs over 0 to 1, so a third of the circle leads from red to green.
    EXPECT_EQ(HumanoidRig::BrightColor(1.0f / 3.0f, 1, 1), Color(0, 1, 0));
}

}  // namespace
