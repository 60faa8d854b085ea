// Cost of one fracture, which happens inside a frame: a crate into 9 cells, a glass panel into
// 10 shards, a candy body into 5 wedges and a candy shape into 6 cells. Target: each under 4 ms
// in a Release build, so a burst never costs more than a quarter of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/fracture/mesh_splitter.h"
#include "platform/render/primitives.h"

namespace {

using namespace ko;

std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 ? inner : outer;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// A flat ring with a 24-sided hole, like the candy body round its shape.
MeshPtr Ring() {
    MeshBuilder b;
    const int n = 24;
    auto at = [&](float r, int i, float y) {
        float a = 2.0f * kPi * static_cast<float>(i % n) / n;
        return Vector3(r * std::cos(a), y, r * std::sin(a));
    };
    for (int i = 0; i < n; ++i) {
        b.AddQuad(at(1, i, -0.06f), at(1, i, 0.06f), at(1, i + 1, 0.06f), at(1, i + 1, -0.06f));
        b.AddQuad(at(0.55f, i, -0.06f), at(0.55f, i + 1, -0.06f), at(0.55f, i + 1, 0.06f),
                  at(0.55f, i, 0.06f));
        b.AddQuad(at(0.55f, i, 0.06f), at(0.55f, i + 1, 0.06f), at(1, i + 1, 0.06f), at(1, i, 0.06f));
        b.AddQuad(at(0.55f, i, -0.06f), at(1, i, -0.06f), at(1, i + 1, -0.06f), at(0.55f, i + 1, -0.06f));
    }
    return b.Build("Ring");
}

void Run(benchmark::State& state, const Mesh& mesh, Vector3 scale, const FractureSettings& settings) {
    FractureSolid solid = FractureSolid::FromMesh(mesh, scale);
    SeededRandom seeded(7);
    FractureRandom random(&seeded);
    size_t pieces = 0;
    for (auto _ : state) {
        auto out = SplitSolid(solid, settings, Vector3::up(), solid.bounds().center, random);
        pieces = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

FractureSettings Voronoi(int cells) {
    FractureSettings s;
    s.voronoi.cells = cells;
    return s;
}

void BM_CrateVoronoi(benchmark::State& state) {
    Run(state, *primitives::Cube(Vector3::one() * 1.2f), Vector3::one(), Voronoi(9));
}
void BM_GlassPanelVoronoi(benchmark::State& state) {
    Run(state, *primitives::Cube(), {2.0f, 1.2f, 0.05f}, Voronoi(10));
}
void BM_CandyBodyRadial(benchmark::State& state) {
    FractureSettings s;
    s.type = FractureType::Radial;
    s.radial.rays = 5;
    s.radial.radius = 0.01f;
    s.radial.fragmentSize = 0.4f;
    Run(state, *Ring(), Vector3::one(), s);
}
void BM_CandyShapeVoronoi(benchmark::State& state) {
    Run(state, *primitives::ExtrudedOutline(Star(5, 0.5f, 0.25f), 0.12f), Vector3::one(), Voronoi(6));
}

BENCHMARK(BM_CrateVoronoi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlassPanelVoronoi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CandyBodyRadial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CandyShapeVoronoi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
