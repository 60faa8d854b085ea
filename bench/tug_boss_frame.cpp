// One presented frame at 540x960 at the lowest quality level, in the two scenes of the tug of
// war (mid-pull: thirty pullers on the rope, the tapping bar) and the boss fight (mid-run: the
// runway, its pick-ups, the boss ahead), the built-in bot playing. Under Mesa's software
// rasteriser the median must stay within 16.7 ms. Without a display the benchmark runs itself
// again under xvfb-run.
#include "bench/frame_bench.h"

namespace {

void BM_ModeFrame(benchmark::State& state) {
    ko::Engine engine;
    frame_bench::ResetGame();
    if (!frame_bench::OpenGameWindow(state, engine)) return;
    if (!frame_bench::LoadModeScene(state, static_cast<GameMode>(state.range(0)))) return;
    frame_bench::StepUntilRunning(engine);
    engine.StepFrames(180);  // into the pull / the run
    std::vector<double> ms = frame_bench::TimeFrames(state, engine);
    frame_bench::Report(state, ms);
}
BENCHMARK(BM_ModeFrame)
    ->ArgName("mode")
    ->Arg(static_cast<int>(GameMode::TugWar))
    ->Arg(static_cast<int>(GameMode::BossFight))
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return frame_bench::Main(argc, argv);
}
