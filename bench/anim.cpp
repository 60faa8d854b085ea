// The animation cost of a full lobby: 30 contestants running in mixed styles, a few of them
// cross-fading, each frame. Target: about 0.1 ms per frame for all of them on a desktop CPU.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/animation_system.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"

namespace {

std::shared_ptr<ko::AnimatorController> Runner() {
    using Mode = ko::AnimatorConditionMode;
    auto c = std::make_shared<ko::AnimatorController>();
    c->AddParameter("HorizontalSpeed", ko::AnimatorParameterType::Float);
    c->AddParameter("RandomAction", ko::AnimatorParameterType::Float);
    c->AddParameter("IsDead", ko::AnimatorParameterType::Bool);
    ko::humanoid::AddState(*c, "Idle", ko::HumanMotion::Idle);
    ko::humanoid::AddState(*c, "Run", ko::HumanMotion::Run).blendParameter = "RandomAction";
    ko::humanoid::AddState(*c, "Dead", ko::HumanMotion::Dead);
    c->AddTransition("Idle", "Run").When(Mode::Greater, "HorizontalSpeed", 0.1f);
    c->AddTransition("Run", "Idle").When(Mode::Less, "HorizontalSpeed", 0.1f);
    c->AddAnyStateTransition("Dead").When(Mode::If, "IsDead");
    return c;
}

void BM_ThirtyContestants(benchmark::State& state) {
    ko::Engine engine;
    auto controller = Runner();
    ko::SeededRandom random(1);
    std::vector<ko::Animator*> animators;
    for (int i = 0; i < 30; ++i) {
        ko::GameObject& g = ko::GameObject::Create("Contestant" + std::to_string(i));
        auto rig =
            ko::HumanoidRig::Build(g, {.color = ko::HumanoidRig::RandomBrightColor(random)}, controller);
        rig.animator->SetFloat("RandomAction", (i % 5) * 0.25f);
        rig.animator->SetFloat("HorizontalSpeed", i % 3 ? 1.0f : 0.0f);
        animators.push_back(rig.animator);
    }
    auto& system = engine.GetSystem<ko::AnimationSystem>();
    long frame = 0;
    for (auto _ : state) {
        // Every few frames someone stops or starts, so cross-fades are always running.
        if (++frame % 20 == 0) {
            ko::Animator* a = animators[static_cast<size_t>(frame / 20) % animators.size()];
            a->SetFloat("HorizontalSpeed", a->GetFloat("HorizontalSpeed") > 0 ? 0.0f : 1.0f);
        }
        system.OnTweens(1.0f / 60.0f);
    }
    state.SetLabel("30 figures per iteration");
}
BENCHMARK(BM_ThirtyContestants)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
