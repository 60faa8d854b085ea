/*
 * Sets up small scenes and checks the frame plan made for a camera: the opaque, transparent and
 * shadow batches, and the vertices of lines and particles. A batch is a first index and a count
 * into one instance array shared by the whole plan, so the tests follow that range to reach a
 * colour or a position. A plan shows the scene as it is when asked for, so several tests change a
 * switch, mask or material and plan again. The keyword test needs no scene and works on a material
 * alone.
 */
#include <set>

#include "platform/engine/layers.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/primitives.h"
#include "render_fixture.h"

using namespace ko;

TEST_F(RenderTest, CullingMaskSelectsTheLayersACameraDraws) {
    // The layers must have their names before NameToLayer and GetMask look them up below.
    LayerMask::SetLayerName(8, "HighQuality");
    LayerMask::SetLayerName(9, "MiddleQuality");
    MeshPtr cube = primitives::Cube();
    MaterialPtr mat = Material::Create("m");
    MakeRenderer(cube, mat, {0, 0, 5}, LayerMask::kDefault);
    MakeRenderer(cube, mat, {1, 0, 5}, LayerMask::NameToLayer("HighQuality"));
    MakeRenderer(cube, mat, {2, 0, 5}, LayerMask::NameToLayer("MiddleQuality"));
    MakeRenderer(cube, mat, {3, 0, 5}, LayerMask::kUI);

    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 5});
    struct Case {
        uint32_t mask;
        int drawn;
    };
    // There is one cube on each of four layers. Rows two to four each take one more layer out of
    // the full mask, leaving the default layer last.
    const Case cases[] = {
        {LayerMask::kEverything, 4},
        {LayerMask::kEverything & ~LayerMask::GetMask("UI"), 3},
        {LayerMask::kEverything & ~LayerMask::GetMask("UI", "HighQuality"), 2},
        {LayerMask::kEverything & ~LayerMask::GetMask("UI", "HighQuality", "MiddleQuality"), 1},
        {LayerMask::GetMask("UI"), 1},
        {0, 0},
    };
    for (const Case& c : cases) {
        cam.cullingMask = c.mask;
        // Instances are counted, not batches, because cubes sharing a mesh and a material can go
        // into one draw.
        EXPECT_EQ(InstanceCount(Plan(cam).opaque), c.drawn) << "mask " << c.mask;
    }
}

TEST_F(RenderTest, DrawsOnlyWhatIsEnabledAndInView) {
    MeshPtr cube = primitives::Cube();
    MaterialPtr mat = Material::Create("m");
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    // Brings the far plane in front of the cube at 150.
    cam.farClipPlane = 100;
    MeshRenderer& visible = MakeRenderer(cube, mat, {0, 0, 10});
    MakeRenderer(cube, mat, {0, 0, -10});   // behind
    MakeRenderer(cube, mat, {0, 0, 150});   // past the far plane
    MakeRenderer(cube, mat, {80, 0, 10});   // far off to the side
    MakeRenderer(cube, mat, {0, 0, 0.8f});  // straddles the near plane: still drawn
    MeshRenderer& disabled = MakeRenderer(cube, mat, {1, 0, 10});
    disabled.SetEnabled(false);
    MeshRenderer& hidden = MakeRenderer(cube, mat, {-1, 0, 10});
    hidden.gameObject().SetActive(false);
    // A renderer without a mesh must be passed over, not dereferenced, and it adds nothing to
    // either count.
    MeshRenderer& noMesh = MakeRenderer(nullptr, mat, {0, 1, 10});
    (void)noMesh;
    // The two are the plain visible cube and the one across the near plane.
    EXPECT_EQ(InstanceCount(Plan(cam).opaque), 2);

    // The switches are reversed: one cube goes and two come back, which with the near-plane cube
    // makes three.
    visible.gameObject().SetActive(false);
    disabled.SetEnabled(true);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(InstanceCount(Plan(cam).opaque), 3);
}

TEST_F(RenderTest, RepeatedMeshesDrawAsOneInstancedBatchWithTheirOwnColours) {
    MeshPtr body = primitives::Capsule(), head = primitives::Sphere();
    std::vector<MaterialPtr> skins;
    // Six columns by five rows, each skin with its own red. For i = 13 the column is 13 % 6 - 3 =
    // -2 and the depth is 10 + 13 / 6 = 12, by integer division.
    for (int i = 0; i < 30; ++i) {
        skins.push_back(Material::Create("skin", Color(i / 30.0f, 0.5f, 1.0f - i / 30.0f)));
        MakeRenderer(body, skins.back(), {static_cast<float>(i % 6) - 3, 0, 10.0f + i / 6});
        MakeRenderer(head, skins.back(), {static_cast<float>(i % 6) - 3, 1.5f, 10.0f + i / 6});
    }
    Camera& cam = MakeCamera({0, 4, -6}, {0, 0, 12});
    CameraFrame f = Plan(cam);
    ASSERT_EQ(f.opaque.size(), 2u) << "one draw per mesh, whatever the colours";
    EXPECT_EQ(InstanceCount(f.opaque), 60);
    EXPECT_EQ(f.drawCount(), 2);
    // Each instance carries its renderer's material colour.
    std::multiset<float> reds;
    for (const MeshBatch& b : f.opaque)
        for (uint32_t i = 0; i < b.instanceCount; ++i) reds.insert(f.instances[b.firstInstance + i].color[0]);
    // Each red must appear twice, once for the body and once for the head. Exact float comparison
    // works because the colour is copied through unchanged.
    for (const MaterialPtr& m : skins) EXPECT_EQ(reds.count(m->color.r), 2u);

    // A texture or the unlit switch is material state: those split off.
    MaterialPtr textured = Material::Create("t");
    textured->mainTexture = Texture::Create("checker", 2, 2);
    MakeRenderer(body, textured, {0, 0, 8});
    MaterialPtr unlit = Material::Create("u");
    unlit->unlit = true;
    MakeRenderer(body, unlit, {1, 0, 8});
    // The plain capsules and spheres keep their two batches, and the textured and the unlit
    // capsule add one each.
    EXPECT_EQ(Plan(cam).opaque.size(), 4u);
}

TEST_F(RenderTest, TransparentSurfacesDrawAfterOpaqueFarToNear) {
    MeshPtr cube = primitives::Cube();
    MaterialPtr glass = Material::Create("glass", Color(0.6f, 0.9f, 1.0f, 0.4f));
    glass->transparent = true;
    MaterialPtr solid = Material::Create("solid");
    // The glass cubes are made at depths 5, 20 and 12, so neither creation order nor its reverse
    // matches the expected result.
    MakeRenderer(cube, glass, {0, 0, 5});
    MakeRenderer(cube, glass, {0, 0, 20});
    MakeRenderer(cube, solid, {0, 0, 12});
    MakeRenderer(cube, glass, {0, 0, 12});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    CameraFrame f = Plan(cam);
    EXPECT_EQ(InstanceCount(f.opaque), 1);
    ASSERT_EQ(InstanceCount(f.transparent), 3);
    std::vector<float> depths;
    // Walks batches and then the instances inside them, which is the order of drawing. Element 14
    // of the matrix is the z translation, equal to the depth here because the camera sits at the
    // origin looking along +z.
    for (const MeshBatch& b : f.transparent)
        for (uint32_t i = 0; i < b.instanceCount; ++i)
            depths.push_back(f.instances[b.firstInstance + i].model[14]);
    // Blending mixes a surface with what is already drawn, so the farthest has to come first.
    EXPECT_EQ(depths, (std::vector<float>{20, 12, 5}));
}

TEST_F(RenderTest, SharedMaterialChangesReachEveryRendererUsingIt) {
    MeshPtr cube = primitives::Cube();
    MaterialPtr shared = Material::Create("team", Color::red());
    MakeRenderer(cube, shared, {-1, 0, 5});
    MeshRenderer& b = MakeRenderer(cube, shared, {1, 0, 5});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});

    // Changed after both renderers were made, so the plan has to read the colour through the
    // shared material.
    shared->color = Color::green();
    CameraFrame f = Plan(cam);
    ASSERT_EQ(f.instances.size(), 2u);
    for (const InstanceData& d : f.instances) {
        EXPECT_EQ(d.color[0], 0.0f);
        EXPECT_EQ(d.color[1], 1.0f);
    }
    // A copy goes its own way.
    b.material = shared->Clone();
    b.material->color = Color::black();
    shared->color = Color::white();
    f = Plan(cam);
    std::multiset<float> greens;
    for (const InstanceData& d : f.instances) greens.insert(d.color[1]);
    EXPECT_EQ(greens, (std::multiset<float>{0.0f, 1.0f}));
}

TEST(Material, KeywordsAreASetOfNames) {
    MaterialPtr m = Material::Create("map");
    m->EnableKeyword("_SPECULAR_COLOR");
    m->EnableKeyword("_SPECGLOSSMAP");
    m->EnableKeyword("_SPECULAR_COLOR");
    // The repeated keyword is kept once, and the names come back sorted, not in the order they
    // were enabled.
    EXPECT_EQ(m->shaderKeywords(), (std::vector<std::string>{"_SPECGLOSSMAP", "_SPECULAR_COLOR"}));
    m->DisableKeyword("_SPECULAR_COLOR");
    EXPECT_FALSE(m->IsKeywordEnabled("_SPECULAR_COLOR"));
    EXPECT_TRUE(m->IsKeywordEnabled("_SPECGLOSSMAP"));
    // Disabling a keyword that was never set changes nothing.
    m->DisableKeyword("_NOT_THERE");
    EXPECT_EQ(m->shaderKeywords().size(), 1u);

    EXPECT_TRUE(m->receivesShadows());
    // This keyword is a negative: setting it turns receiving off.
    m->SetKeyword(Material::kReceiveShadowsOff, true);
    EXPECT_FALSE(m->receivesShadows());

    m->SetInt("_Quality", 3);
    m->SetColor("_BaseColor", Color(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m->GetInt("_Quality"), 3);
    EXPECT_EQ(m->GetColor("_BaseColor").g, 0.3f);
    // A missing property gives the caller's default, and reading it does not create it.
    EXPECT_EQ(m->GetFloat("_Missing", -1.0f), -1.0f);
    EXPECT_FALSE(m->HasProperty("_Missing"));
}

TEST_F(RenderTest, ShadowsOnlyAtTiersThatHaveThem) {
    MeshPtr cube = primitives::Cube();
    MaterialPtr mat = Material::Create("m");
    // Of the four renderers only this one may cast. The second cube and the ground have casting
    // switched off, and the glass is transparent.
    MakeRenderer(cube, mat, {0, 0.5f, 6});
    MeshRenderer& noCast = MakeRenderer(cube, mat, {2, 0.5f, 6});
    noCast.castShadows = false;
    MaterialPtr glass = Material::Create("glass");
    glass->transparent = true;
    MakeRenderer(cube, glass, {-2, 0.5f, 6});
    MeshRenderer& ground = MakeRenderer(primitives::Plane(), mat, {0, 0, 6});
    ground.castShadows = false;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetForward({0.3f, -1.0f, 0.4f});
    sun.AddComponent<Light>();
    Camera& cam = MakeCamera({0, 3, -4}, {0, 0, 6});

    // At the lowest level the light and the casters are unchanged, but the plan must carry no
    // shadow map, no casters and no receiving batches.
    QualitySettings::SetQualityLevel(0);
    CameraFrame low = Plan(cam);
    EXPECT_FALSE(low.shadow.enabled);
    EXPECT_TRUE(low.shadowCasters.empty());
    for (const MeshBatch& b : low.opaque) EXPECT_FALSE(b.receiveShadows);

    QualitySettings::SetQualityLevel(3);
    CameraFrame high = Plan(cam);
    ASSERT_TRUE(high.shadow.enabled);
    EXPECT_EQ(InstanceCount(high.shadowCasters), 1) << "opaque casters only";
    for (const MeshBatch& b : high.opaque) EXPECT_TRUE(b.receiveShadows);
    // The light's box holds the caster.
    const InstanceData& caster = high.instances[high.shadowCasters[0].firstInstance];
    // Elements 12 to 14 are the caster's world position. In the light's projection the box runs
    // from -1 to 1, so x and y within that range mean the caster is covered.
    Vector3 inLight =
        high.shadow.viewProjection.MultiplyPoint({caster.model[12], caster.model[13], caster.model[14]});
    EXPECT_LT(std::fabs(inLight.x), 1.0f);
    EXPECT_LT(std::fabs(inLight.y), 1.0f);

    // The light's own switch wins even at a level that has shadows.
    sun.GetComponent<Light>()->shadows = LightShadows::None;
    EXPECT_FALSE(Plan(cam).shadow.enabled);
}

TEST_F(RenderTest, LinesAndParticlesFaceTheCamera) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    GameObject& tracer = GameObject::Create("Tracer");
    auto& line = tracer.AddComponent<LineRenderer>();
    line.width = 0.2f;
    line.SetPositions({{-2, 0, 10}, {0, 0, 10}, {2, 0, 10}});
    CameraFrame f = Plan(cam);
    // Three points make two segments, and 2 segments * 2 triangles * 3 vertices = 12.
    ASSERT_EQ(f.effects.size(), 12u) << "two segments, two triangles each";
    for (const EffectVertex& v : f.effects) {
        EXPECT_NEAR(v.position.z, 10.0f, 1e-4f) << "the ribbon lies across the view";
        // Half the width of 0.2 lies on each side of the line, so vertices sit at +0.1 or -0.1.
        EXPECT_NEAR(std::fabs(v.position.y), 0.1f, 1e-4f);
    }
    // The culling mask applies to effects too, by the layer of the object that holds them.
    line.gameObject().layer = LayerMask::kUI;
    cam.cullingMask = ~LayerMask::GetMask("UI");
    EXPECT_TRUE(Plan(cam).effects.empty());
    cam.cullingMask = LayerMask::kEverything;
    // Switched off so that its vertices do not enter the particle count below.
    line.SetEnabled(false);

    GameObject& puff = GameObject::Create("Puff");
    puff.transform().SetPosition({0, 0, 8});
    auto& burst = puff.AddComponent<ParticleBurst>();
    ParticleSettings s = ParticleSettings::Confetti();
    burst.Emit(25, s);
    ParticleSettings shards = ParticleSettings::GlassShards(Color(0.6f, 0.9f, 1.0f));
    // With no spread the shards start exactly at the emitter, which the depth check at the end
    // relies on. No frame is stepped after emitting, so nothing has moved yet.
    shards.emitRadius = 0;
    burst.Emit(5, shards);
    f = Plan(cam);
    // Confetti are quads of 6 vertices and shards single triangles of 3: 150 + 15 = 165.
    EXPECT_EQ(f.effects.size(), 25u * 6 + 5u * 3);
    for (const EffectVertex& v : f.effects) EXPECT_NEAR(v.position.z, 8.0f, 1e-4f);
}
