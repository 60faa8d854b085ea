// The sandbox scene, loaded headless and run as the app runs it: the runners wander, the crate
// drops, bursts and is cleared again and again, the tracer flashes, the greeting shows in four
// languages, and nothing throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "content/sandbox/crate_dropper.h"
#include "content/sandbox/sandbox_scene.h"
#include "content/sandbox/sandbox_wanderer.h"
#include "content/sandbox/tracer_flash.h"
#include "core/localization/language_setting.h"
#include "platform/audio/audio_system.h"
#include "platform/fracture/fracture.h"
#include "platform/nav/nav_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_system.h"
#include "platform/ui/text.h"

using namespace ko;

namespace {

class SandboxTest : public ::testing::Test {
protected:
    SandboxTest() {
        engine.rethrowExceptions = true;
        Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
        AudioSystem::SetDeviceEnabled(false);
        Random::InitState(20240);
        RegisterSandboxScene();
        loaded = SceneManager::LoadScene(std::string(sandbox::kSandboxScene));
    }

    sandbox::CrateDropper& Dropper() {
        auto* d = GameObject::FindObjectOfType<sandbox::CrateDropper>();
        EXPECT_NE(d, nullptr);
        return *d;
    }

    // Steps frames until `done` holds or `seconds` have passed; whether it held.
    template <typename F>
    bool StepUntil(float seconds, F done) {
        double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end) {
            engine.StepFrames(1);
            if (done()) return true;
        }
        return false;
    }

    Engine engine;
    bool loaded = false;
};

}  // namespace

TEST_F(SandboxTest, LoadsHeadlessWithEveryPartInPlace) {
    ASSERT_TRUE(loaded);
    engine.StepFrames(1);
    EXPECT_FALSE(RenderSystem::Current().hasWindow());
    EXPECT_TRUE(NavMesh::IsBuilt());
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Light>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<sandbox::TracerFlash>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<NavMeshAgent>().size(),
              static_cast<size_t>(sandbox::kRunnerCount));

    // The camera frames the whole field: every runner and the crate are on screen.
    Camera& cam = *Camera::main();
    std::vector<Vector3> points{Dropper().crate()->transform().position()};
    for (NavMeshAgent* a : GameObject::FindObjectsOfType<NavMeshAgent>())
        points.push_back(a->transform().position());
    for (Vector3 p : points) {
        Vector3 v = cam.WorldToViewportPoint(p);
        EXPECT_GT(v.z, 0);
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << p.x << "," << p.y << "," << p.z;
    }

    // The greeting, once from each of four tables.
    std::set<std::string> shown;
    for (Text* t : GameObject::FindObjectsOfType<Text>()) shown.insert(t->text);
    for (const char* language : {"English", "Russian", "Japanese", "Korean"}) {
        std::string hello = LanguageSetting::GetStringWithLanguageAndKey(language, "Sandbox_Hello");
        ASSERT_FALSE(hello.empty()) << language;
        EXPECT_EQ(shown.count(hello), 1u) << language;
    }
    EXPECT_EQ(shown.size(), 4u);

    // Loading it again replaces it rather than adding a second field.
    size_t objects = engine.objectCount();
    ASSERT_TRUE(SceneManager::LoadScene(std::string(sandbox::kSandboxScene)));
    engine.StepFrames(1);
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_EQ(GameObject::FindObjectsOfType<NavMeshAgent>().size(),
              static_cast<size_t>(sandbox::kRunnerCount));
}

TEST_F(SandboxTest, RunnersWanderTheFieldAndPickNewPointsOnArrival) {
    ASSERT_TRUE(loaded);
    engine.StepFrames(1);
    std::map<NavMeshAgent*, Vector3> start;
    for (NavMeshAgent* a : GameObject::FindObjectsOfType<NavMeshAgent>())
        start[a] = a->transform().position();
    ASSERT_EQ(start.size(), static_cast<size_t>(sandbox::kRunnerCount));

    // They walk round the pad the crates land on, never over it.
    int onPad = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        engine.StepFrames(1);
        for (auto& [agent, from] : start) onPad += agent->transform().position().y > 0.15f;
    }
    EXPECT_EQ(onPad, 0);
    int repicked = 0, running = 0;
    for (auto& [agent, from] : start) {
        Vector3 now = agent->transform().position();
        EXPECT_GT(Vector3::Distance(from, now), 1.0f) << agent->gameObject().name;
        EXPECT_LT(std::fabs(now.x), 7.0f);
        EXPECT_LT(std::fabs(now.z), 11.0f);
        repicked += agent->GetComponent<sandbox::SandboxWanderer>()->destinationsPicked() >= 2;
        running += agent->gameObject().GetComponent<Animator>()->IsInState("Run");
    }
    EXPECT_GE(repicked, sandbox::kRunnerCount * 2 / 3);  // most have arrived somewhere and gone on
    EXPECT_GE(running, sandbox::kRunnerCount / 2);
}

TEST_F(SandboxTest, CrateBurstsOnThePadThenItsDebrisIsDeletedAndTheNextOneDrops) {
    ASSERT_TRUE(loaded);
    engine.StepFrames(1);
    sandbox::CrateDropper& dropper = Dropper();
    ASSERT_NE(dropper.crate(), nullptr);
    EXPECT_GT(dropper.crate()->transform().position().y, 8.0f);

    ASSERT_TRUE(StepUntil(3.0f, [&] { return dropper.burstCount() == 1; }));
    EXPECT_EQ(dropper.crate(), nullptr);
    EXPECT_EQ(AudioSystem::PlayCount("Sound/Shatter"), 1);
    std::vector<GameObject*> debris = dropper.debris();
    ASSERT_EQ(debris.size(), static_cast<size_t>(dropper.fracture.voronoi.cells));
    float volume = 0;
    for (GameObject* f : debris) volume += f->GetComponent<FractureFragment>()->volume;
    EXPECT_NEAR(volume, dropper.crateSize * dropper.crateSize * dropper.crateSize, 1e-3f);

    // The pieces fly apart from where the crate burst.
    engine.StepSeconds(0.6f);
    float spread = 0;
    for (GameObject* f : dropper.debris()) spread = std::max(spread, f->transform().position().magnitude());
    EXPECT_GT(spread, 1.5f);

    // A few seconds later they are gone, and a new crate falls and bursts in its turn.
    ASSERT_TRUE(StepUntil(dropper.debrisSeconds, [&] { return dropper.debris().empty(); }));
    engine.StepFrames(1);
    EXPECT_TRUE(GameObject::FindObjectsOfType<FractureFragment>().empty());
    ASSERT_TRUE(StepUntil(dropper.nextDropSeconds + 0.2f, [&] { return dropper.crate() != nullptr; }));
    ASSERT_TRUE(StepUntil(3.0f, [&] { return dropper.burstCount() == 2; }));
    EXPECT_EQ(AudioSystem::PlayCount("Sound/Shatter"), 2);
}

TEST_F(SandboxTest, TracerFlashesBrieflyNowAndThenAtARunner) {
    ASSERT_TRUE(loaded);
    auto* tracer = GameObject::FindObjectOfType<sandbox::TracerFlash>();
    ASSERT_NE(tracer, nullptr);
    auto* line = tracer->GetComponent<LineRenderer>();
    int frames = 0, lit = 0;
    while (Time::timeAsDouble() < 10.0) {
        engine.StepFrames(1);
        ++frames;
        if (!tracer->showing()) continue;
        ++lit;
        ASSERT_EQ(line->positionCount(), 2);
        EXPECT_EQ(line->GetPosition(0), tracer->muzzle);
        // It ends at a runner's chest.
        float nearest = 1e9f;
        for (NavMeshAgent* a : GameObject::FindObjectsOfType<NavMeshAgent>())
            nearest = std::min(nearest, Vector3::Distance(a->transform().position() + Vector3(0, 1, 0),
                                                          line->GetPosition(1)));
        EXPECT_LT(nearest, 1.0f);
    }
    EXPECT_GE(tracer->flashCount(), 4);
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, frames / 5);  // a flash, not a beam
}

TEST_F(SandboxTest, TwentySecondsOfFramesRunCleanAndLeakNothing) {
    ASSERT_TRUE(loaded);
    sandbox::CrateDropper& dropper = Dropper();
    // Object counts at the same point of two crate cycles: a crate just dropped.
    std::vector<size_t> atDrop;
    bool hadCrate = true;
    while (Time::timeAsDouble() < 20.0) {
        engine.StepFrames(1);  // an exception in any component fails the test here
        bool hasCrate = dropper.crate() != nullptr;
        if (hasCrate && !hadCrate) atDrop.push_back(engine.objectCount());
        hadCrate = hasCrate;
    }
    EXPECT_GE(dropper.burstCount(), 3);
    ASSERT_GE(atDrop.size(), 2u);
    EXPECT_EQ(atDrop.front(), atDrop.back());
    EXPECT_EQ(engine.orphanedSchedules(), 0u);
    EXPECT_EQ(GameObject::FindObjectsOfType<NavMeshAgent>().size(),
              static_cast<size_t>(sandbox::kRunnerCount));
}
