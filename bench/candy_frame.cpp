// One presented frame of a candy match at 540x960, per quality level: the bot tracing the
// candy (the needle, its rings, the growing stroke, the follow camera, the HUD), then taking
// the pieces off under the gauge. Under Mesa's software rasteriser the lowest level must stay
// within 16.7 ms (60 fps); the median is reported as median_ms. Without a display the
// benchmark runs itself again under xvfb-run.
#include "bench/frame_bench.h"
#include "core/game_mode_define.h"
#include "modes/candy/candy_stage_logic.h"

namespace {

void BM_CandyFrame(benchmark::State& state) {
    float savedTime = GameModeDefine::Mode1_CandyChallenge_TimeCount;
    GameModeDefine::Mode1_CandyChallenge_TimeCount = 1e5f;  // the clock never ends a measured match
    ko::Engine engine;
    frame_bench::ResetGame();
    if (!frame_bench::OpenGameWindow(state, engine, static_cast<int>(state.range(0)))) return;
    if (!frame_bench::LoadModeScene(state, GameMode::CandyChallenge)) return;
    // To the tracing: the lobby, the choice, the table opening.
    for (int i = 0; i < 60 * 30; ++i) {
        engine.Step(1.0f / 60.0f);
        if (CandyStageLogic::instance && CandyStageLogic::instance->gameState == GameState::GameRunning)
            break;
    }
    std::vector<double> ms = frame_bench::TimeFrames(state, engine);
    frame_bench::Report(state, ms);
    GameModeDefine::Mode1_CandyChallenge_TimeCount = savedTime;
    ko::Prefs::Close();
}
BENCHMARK(BM_CandyFrame)
    ->ArgName("quality")
    ->DenseRange(0, 3)
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return frame_bench::Main(argc, argv);
}
