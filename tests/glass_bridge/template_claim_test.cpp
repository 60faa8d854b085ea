// The local character's template path is shared with red light: the bridge scene puts its own
// jumper there while it is loaded and hands the path back when it goes.
#include "glass_bridge_fixture.h"
#include "modes/glass_bridge/jumper_feedback.h"

namespace glass_bridge_test {
namespace {

using TemplateClaimTest = GlassBridgeTest;

TEST_F(TemplateClaimTest, TheSharedCharacterPathIsTheBridgesOnlyWhileItsSceneIsLoaded) {
    const char* path = CrossBridgeStageManager::kCharacterTemplate;
    ko::Resources::RegisterTemplate(path, [](ko::Transform* parent) -> ko::GameObject& {
        return ko::GameObject::Create("OtherModesRunner", parent);
    });
    ko::SceneManager::Register("Elsewhere", [] {});
    Load(1);
    engine.StepFrames(1);
    ko::GameObject* ours = ko::Resources::Instantiate(path);
    ASSERT_TRUE(ours);
    EXPECT_TRUE(ours->GetComponent<JumperFeedback>());

    ASSERT_TRUE(ko::SceneManager::LoadScene("Elsewhere"));
    engine.StepFrames(1);
    ko::GameObject* theirs = ko::Resources::Instantiate(path);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->name, "OtherModesRunner");
}

}  // namespace
}  // namespace glass_bridge_test
