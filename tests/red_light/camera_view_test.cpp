// What the player sees of the field: the local runner low in the middle of the screen, the
// doll tall enough to read from the start line, and runners in the way fading aside.
#include "modes/red_light/cross_road_camera.h"
#include "modes/red_light/runner_fade.h"
#include "platform/render/camera.h"
#include "red_light_fixture.h"

namespace red_light_test {
namespace {

// Checks the view of the field in two ways. The geometric rule for a runner hiding the player is
// tested with plain points, and the fading that follows is tested on a small hand-built scene with
// its own camera. The framing tests load the real scene, wait for the local runner to appear, let
// the camera settle and then project points of the runner and the doll onto the screen. Those
// results depend on camera, doll and runner positions together, so moving one of them can break
// the limits for another.
TEST(RunnerFadeTest, OnlyARunnerOnTheLineOfSightBeforeThePlayerHidesIt) {
    // The line of sight drops from 4.6 to 0.9 over 8 units, so its midpoint is (-4, 2.75, 0). The
    // halfway rows shift that point sideways: 0.6 still hides the player, 1.2 does not.
    const ko::Vector3 eye{-8, 4.6f, 0}, player{0, 0.9f, 0};
    struct Case {
        const char* what;
        ko::Vector3 runner;
        bool hides;
    };
    const Case cases[] = {
        {"halfway, on the line", {-4, 2.75f, 0}, true},
        {"just before the player", {-1.2f, 1.2f, 0.3f}, true},
        {"halfway, a little aside", {-4, 2.75f, 0.6f}, true},
        {"halfway, well aside", {-4, 2.75f, 1.2f}, false},
        {"beyond the player", {2, 0.9f, 0}, false},
        {"behind the camera", {-10, 5.5f, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(RunnerFade::Occludes(eye, player, c.runner), c.hides) << c.what;
}

class CameraViewTest : public RedLightSceneTest {};

TEST_F(CameraViewTest, TheRunnerSitsLowInTheMiddleAndTheDollReadsFromTheStartLine) {
    Load(5);
    // The runner is not assumed to exist right after loading; the test waits up to five seconds
    // for it.
    StepUntil([] { return ko::GameObject::FindObjectOfType<PlayerLogic>() != nullptr; }, 5);
    engine.StepSeconds(0.5f);
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    ko::Transform& runner = ko::GameObject::FindObjectOfType<PlayerLogic>()->transform();
    for (float height : {0.0f, 1.7f}) {  // feet and head
        ko::Vector3 v = camera->WorldToViewportPoint(runner.position() + ko::Vector3(0, height, 0));
        // Viewport coordinates run from 0 to 1 with y rising from the bottom, so across the screen
        // the runner may stand between 0.38 and 0.62.
        EXPECT_NEAR(v.x, 0.5f, 0.12f) << "across";
        EXPECT_GT(v.y, 0.15f) << "above the stick and the chat";
        EXPECT_LT(v.y, 0.55f) << "in the lower half";
    }
    // The doll on a 1080 x 1920 screen: at least 100 px tall, its lamp face below the top bar.
    ko::Transform& doll = Doll().transform();
    // The lookup goes by child names, so renaming a node on this path fails the check below.
    ko::Transform* face = doll.Find("Body/Head/LampFace");
    ASSERT_NE(face, nullptr);
    // Multiplying by the screen height of 1920 turns the viewport fraction into pixels.
    float feet = camera->WorldToViewportPoint(doll.position()).y * 1920;
    float lamp = camera->WorldToViewportPoint(face->position()).y * 1920;
    EXPECT_GT(lamp - feet, 100);
    EXPECT_LT(lamp, 1920 - 170) << "under the clock";
}

TEST_F(CameraViewTest, NearTheFinishTheDollStaysWholeInThePictureWithTheRunner) {
    Load(5);
    StepUntil([] { return ko::GameObject::FindObjectOfType<PlayerLogic>() != nullptr; }, 5);
    ko::Transform& runner = ko::GameObject::FindObjectOfType<PlayerLogic>()->transform();
    ko::Transform* bulb = Doll().transform().Find("Body/Head/Bulb");
    ASSERT_NE(bulb, nullptr);
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (float x : {0.0f, 12.0f, 19.6f}) {
        runner.SetPosition({x, 0, 0});
        engine.StepSeconds(2.0f);  // the camera has caught up
        // The match runs on during the two seconds, so the runner is put back at x before the
        // measurement; the short step then lets one more update happen with it there.
        runner.SetPosition({x, 0, 0});
        engine.StepSeconds(0.02f);
        ko::Vector3 top = camera->WorldToViewportPoint(bulb->position());
        EXPECT_LT(top.y, 0.9f) << "antenna under the clock, runner at " << x;
        EXPECT_GT(top.y, 0.5f) << "the doll ahead, runner at " << x;
        for (float height : {0.0f, 1.7f}) {
            ko::Vector3 v = camera->WorldToViewportPoint(runner.position() + ko::Vector3(0, height, 0));
            EXPECT_GT(v.y, 0.15f) << "runner above the stick, at " << x;
            EXPECT_LT(v.y, 0.6f) << "runner below the doll, at " << x;
        }
    }
}

}  // namespace
}  // namespace red_light_test

namespace red_light_test {
namespace {

TEST(RunnerFadeTest, RunnersRightUnderTheCameraFadeAndTheOnesAheadDoNot) {
    ko::Engine engine;
    ko::GameObject& cam = ko::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<ko::Camera>();
    cam.transform().SetPosition({-8, 4.6f, 0});
    cam.transform().SetEulerAngles({22, 90, 0});
    ko::GameObject::Create("Me").AddComponent<PlayerLogic>();
    struct Case {
        const char* what;
        ko::Vector3 at;
        bool ghost;
    };
    // These runners stand at least 1.5 to the side, farther than the 1.2 that no longer hides the
    // player in the line-of-sight test. The fade expected in the first row therefore has to come
    // from closeness to the camera.
    const Case cases[] = {
        {"under the camera, aside", {-4, 0, 2.5f}, true},
        {"just behind the player, aside", {-1, 0, 2.0f}, false},
        {"ahead, aside", {3, 0, 1.5f}, false},
    };
    std::vector<RunnerFade*> fades;
    for (const Case& c : cases) {
        ko::GameObject& runner = ko::GameObject::Create(c.what);
        runner.transform().SetPosition(c.at);
        auto& fade = runner.AddComponent<RunnerFade>();
        // Each runner gets its own material, so fading one cannot change the look of another.
        fade.material = ko::Material::Create(c.what, ko::Color::white());
        fades.push_back(&fade);
    }
    engine.StepSeconds(0.5f);
    ASSERT_NE(ko::Camera::main(), nullptr);
    ko::Vector3 f = ko::Camera::main()->transform().forward();
    // A pitch of 22 degrees down and a yaw of 90 give a forward of (cos 22°, -sin 22°, 0), about
    // (0.927, -0.375, 0). This confirms that the camera looks along +x, which "ahead" and "behind"
    // in the rows rely on.
    EXPECT_NEAR(f.x, 0.927f, 0.01f);
    EXPECT_NEAR(f.y, -0.375f, 0.01f);
    for (size_t i = 0; i < fades.size(); ++i) {
        EXPECT_EQ(fades[i]->alpha() < 0.5f, cases[i].ghost) << cases[i].what;
        // The material must be switched to transparent along with the low alpha, and stay opaque
        // for runners that do not fade.
        EXPECT_EQ(fades[i]->material->transparent, cases[i].ghost) << cases[i].what;
    }
}

}  // namespace
}  // namespace red_light_test
