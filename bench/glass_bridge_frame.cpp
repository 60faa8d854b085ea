// One presented frame of a glass bridge match at 540x960 on the lowest quality level: the
// whole scene (the bridge with its sixteen panels, thirty jumpers, the local one played by
// the bot, bursts and fragments as they come, the HUD and the jump buttons), from three
// seconds after the start. Under Mesa's software rasteriser the median must stay within
// 16.7 ms; it is reported as median_ms with the triangles and draws of the last frame.
// Without a display the benchmark runs itself again under xvfb-run.
#include "bench/frame_bench.h"

namespace {

void BM_GlassBridgeRenderedFrame(benchmark::State& state) {
    ko::Engine engine;
    frame_bench::ResetGame();
    if (!frame_bench::OpenGameWindow(state, engine)) return;
    if (!frame_bench::LoadModeScene(state, GameMode::CrossBridge, 3)) return;
    frame_bench::StepUntilRunning(engine);
    engine.StepSeconds(3.0f);
    std::vector<double> ms = frame_bench::TimeFrames(state, engine);
    frame_bench::Report(state, ms);
}
BENCHMARK(BM_GlassBridgeRenderedFrame)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return frame_bench::Main(argc, argv);
}
