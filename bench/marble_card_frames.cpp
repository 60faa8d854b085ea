// One presented frame at 540x960 at the lowest quality level, for the marble toss, the card
// duel and the marble wall as they play: the scene, the HUD, the bot swiping or pressing.
// Under Mesa's software rasteriser the median must stay within 16.7 ms (60 fps); it is
// reported as median_ms with the frame's triangles and draw calls. Without a display the
// benchmark runs itself again under xvfb-run.
#include "bench/frame_bench.h"

namespace {

void BM_ModeFrame(benchmark::State& state) {
    ko::Engine engine;
    frame_bench::ResetGame();
    if (!frame_bench::OpenGameWindow(state, engine)) return;
    if (!frame_bench::LoadModeScene(state, static_cast<GameMode>(state.range(0)))) return;
    engine.StepFrames(60 * 9);  // the lobby, the countdown and the first shots or throw
    std::vector<double> ms = frame_bench::TimeFrames(state, engine);
    frame_bench::Report(state, ms);
}
BENCHMARK(BM_ModeFrame)
    ->ArgName("mode")
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return frame_bench::Main(argc, argv);
}
