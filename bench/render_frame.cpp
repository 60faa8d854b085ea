// One presented frame at 540x960, per quality level: the game's "Sandbox" scene as it plays
// (30 animated runners on their navigation mesh, the crate that bursts, the tracer, the
// four-language HUD), and a full lobby of 30 characters of ten primitive parts each on a
// floor with low walls. Under Mesa's software rasteriser the lowest level must stay within
// 16.7 ms (60 fps); the median is reported as median_ms. Without a display the benchmark
// runs itself again under xvfb-run.
#include "bench/frame_bench.h"
#include "content/sandbox/sandbox_scene.h"
#include "core/localization/language_setting.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace ko;

// Parts shared by every character; only the skin material differs.
struct CharacterKit {
    MeshPtr body = primitives::Capsule(0.35f, 1.0f);
    MeshPtr head = primitives::Sphere(0.28f);
    MeshPtr limb = primitives::Capsule(0.1f, 0.5f, 8, 2);
    MeshPtr hand = primitives::Sphere(0.08f, 8, 4);
    MeshPtr eye = primitives::Sphere(0.05f, 6, 4);
    MaterialPtr dark = Material::Create("eyes", Color(0.1f, 0.1f, 0.12f));
};

void AddPart(Transform& root, const MeshPtr& mesh, const MaterialPtr& mat, Vector3 at) {
    GameObject& part = GameObject::Create("part", &root);
    part.transform().SetLocalPosition(at);
    AddMeshRenderer(part, mesh, mat);
}

Transform& MakeCharacter(const CharacterKit& kit, Vector3 at, Color skin) {
    GameObject& root = GameObject::Create("Character");
    root.transform().SetPosition(at);
    Transform& t = root.transform();
    MaterialPtr mat = Material::Create("skin", skin);
    AddPart(t, kit.body, mat, {0, 0.95f, 0});
    AddPart(t, kit.head, mat, {0, 1.75f, 0});
    AddPart(t, kit.limb, mat, {-0.45f, 1.0f, 0});
    AddPart(t, kit.limb, mat, {0.45f, 1.0f, 0});
    AddPart(t, kit.limb, mat, {-0.15f, 0.25f, 0});
    AddPart(t, kit.limb, mat, {0.15f, 0.25f, 0});
    AddPart(t, kit.hand, mat, {-0.45f, 0.7f, 0});
    AddPart(t, kit.hand, mat, {0.45f, 0.7f, 0});
    AddPart(t, kit.eye, kit.dark, {-0.1f, 1.8f, 0.25f});
    AddPart(t, kit.eye, kit.dark, {0.1f, 1.8f, 0.25f});
    return t;
}

struct Lobby {
    CharacterKit kit;
    std::vector<Transform*> characters;

    void Build() {
        GameObject& floor = GameObject::Create("Floor");
        AddMeshRenderer(floor, primitives::Plane(60, 24), Material::Create("floor", Color::Hex(0xE8C07A)));
        MeshPtr wall = primitives::Cube({60, 0.6f, 0.4f});
        MaterialPtr accent = Material::Create("accent", Color::Hex(0xE2567A));
        for (float z : {-12.0f, 12.0f}) {
            GameObject& w = GameObject::Create("Wall");
            w.transform().SetPosition({0, 0.3f, z});
            AddMeshRenderer(w, wall, accent);
        }
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<Light>();
        GameObject& cam = GameObject::Create("Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({-32, 7, 0});
        cam.transform().LookAt({-12, 0, 0});
        cam.AddComponent<Camera>().farClipPlane = 200;
        SeededRandom random(7);
        for (int i = 0; i < 30; ++i) {
            Vector3 at(-24.0f + static_cast<float>(i / 6) * 3.0f, 0,
                       -6.0f + static_cast<float>(i % 6) * 2.4f);
            Color skin(random.Range(0.2f, 1.0f), random.Range(0.2f, 1.0f), random.Range(0.2f, 1.0f));
            characters.push_back(&MakeCharacter(kit, at, skin));
        }
    }

    // Everybody turns a little every frame, so every matrix changes as in a match.
    void Animate(int frame) {
        for (size_t i = 0; i < characters.size(); ++i)
            characters[i]->SetEulerAngles(
                {0, static_cast<float>((frame * 3 + static_cast<int>(i) * 37) % 360), 0});
    }
};

void BM_SandboxFrame(benchmark::State& state) {
    Engine engine;
    frame_bench::ResetGame();
    engine.GetSystem<UiSystem>();
    if (!frame_bench::OpenWindow(state, static_cast<int>(state.range(0)))) return;
    RegisterSandboxScene();
    SceneManager::LoadScene(std::string(sandbox::kSandboxScene));
    engine.StepFrames(60);  // uploads, glyphs and the first crate out of the way
    std::vector<double> ms = frame_bench::TimeFrames(state, engine);
    frame_bench::Report(state, ms);
}
BENCHMARK(BM_SandboxFrame)
    ->ArgName("quality")
    ->DenseRange(0, 3)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_RenderFrame(benchmark::State& state) {
    Engine engine;
    if (!frame_bench::OpenWindow(state, static_cast<int>(state.range(0)))) return;
    Lobby lobby;
    lobby.Build();
    int frame = 0;
    for (; frame < 30; ++frame) {  // uploads and first-use costs out of the way
        lobby.Animate(frame);
        engine.Step(1.0f / 60.0f);
    }
    std::vector<double> ms = frame_bench::TimeFrames(state, engine, [&] { lobby.Animate(frame++); });
    frame_bench::Report(state, ms);
}
BENCHMARK(BM_RenderFrame)
    ->ArgName("quality")
    ->DenseRange(0, 3)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return frame_bench::Main(argc, argv);
}
