// The shot tracers: a pool of twenty made with the stage, a twenty-first made when all are
// busy, each shown from a gun to the runner for 0.3 s with the crack of the shot.
#include "modes/red_light/red_light_parts.h"
#include "platform/render/line_renderer.h"
#include "red_light_fixture.h"

namespace red_light_test {
namespace {

class ShotsTest : public RedLightTest {
protected:
    ShotsTest() {
        RegisterRedLightContent();
        gun.transform().SetPosition({29, 6, 6});
        ko::GameObject& obj = ko::GameObject::Create("CrossRoadStageManager");
        obj.SetActive(false);
        stage = &obj.AddComponent<CrossRoadStageManager>();
        stage->guns.emplace_back(&gun.transform());
        stage->bulletLineTemplate = ko::Resources::Template(red_light_content::kBulletLineTemplate);
        obj.SetActive(true);
        target.transform().SetPosition({3, 0, -2});
        ko::AudioSystem::ClearPlayLog();
    }
    int InUse() const {
        int n = 0;
        for (const auto& line : stage->bulletLinePool) n += line && line->inUse;
        return n;
    }

    ko::GameObject& gun = ko::GameObject::Create("Gun");
    ko::GameObject& target = ko::GameObject::Create("Character_5_Cy");
    CrossRoadStageManager* stage = nullptr;
};

TEST_F(ShotsTest, TheTwentyFirstSimultaneousShotGrowsThePoolAndEveryTracerComesBack) {
    ASSERT_EQ(stage->bulletLinePool.size(), 20u);
    EXPECT_EQ(InUse(), 0);
    for (int i = 0; i < 21; ++i) stage->ShowBulletLine(target);
    EXPECT_EQ(stage->bulletLinePool.size(), 21u);
    EXPECT_EQ(InUse(), 21);
    EXPECT_EQ(ko::AudioSystem::PlayCount(ko::sounds::kShot), 21);
    for (const auto& line : stage->bulletLinePool) {
        auto* renderer = line->lineRenderer.get();
        ASSERT_TRUE(renderer && renderer->enabled());
        EXPECT_EQ(renderer->positions.back(), ko::Vector3(29, 6, 6)) << "from the gun";
        EXPECT_EQ(renderer->positions.front(), ko::Vector3(3, 1, -2)) << "to the runner's chest";
    }

    engine.StepSeconds(0.25f);
    EXPECT_EQ(InUse(), 21) << "still showing";
    engine.StepSeconds(0.1f);
    EXPECT_EQ(InUse(), 0);
    for (const auto& line : stage->bulletLinePool) EXPECT_FALSE(line->lineRenderer->enabled());

    // Free tracers are used again before any new one is made.
    stage->ShowBulletLine(target);
    EXPECT_EQ(stage->bulletLinePool.size(), 21u);
    EXPECT_EQ(InUse(), 1);
}

}  // namespace
}  // namespace red_light_test
