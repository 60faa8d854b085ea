// One presented frame at 540x960 at the lowest quality level of the guess-the-order and the
// secret-message scenes, with their bots playing: the lamp room while the lamps flash and the
// buttons are answered, the hall while the guard walks and looks. Under Mesa's software
// rasteriser the median must stay within 16.7 ms; it is reported as median_ms, with the
// scene's triangles and draws. Without a display the benchmark runs itself again under
// xvfb-run.
#include "bench/frame_bench.h"

namespace {

void BM_ModeSceneFrame(benchmark::State& state) {
    ko::Engine engine;
    frame_bench::ResetGame();
    if (!frame_bench::OpenGameWindow(state, engine)) return;
    if (!frame_bench::LoadModeScene(state, static_cast<GameMode>(state.range(0)))) return;
    engine.StepSeconds(6.0f);  // the lobby, the countdown and into play
    std::vector<double> ms = frame_bench::TimeFrames(state, engine);
    frame_bench::Report(state, ms);
}
BENCHMARK(BM_ModeSceneFrame)
    ->ArgName("mode")
    ->Arg(static_cast<int>(GameMode::GuessOrder))
    ->Arg(static_cast<int>(GameMode::SeccretMessage))
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return frame_bench::Main(argc, argv);
}
