// The overhead name bars.
#include "ui/player_hud.h"
#include "hud_fixture.h"
#include "platform/render/camera.h"

namespace hud_test {
namespace {

// A camera at the origin looking along +z, and one bar per case following a target.
class PlayerHudTest : public HudTest {
protected:
    PlayerHudTest() {
        ko::GameObject& cam = ko::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<ko::Camera>();
        Scene(GameMode::CrossRoad);
    }

    PlayerHud& Bar(ko::Vector3 at, bool mine, const char* name = "Ann") {
        ko::GameObject& target = ko::GameObject::Create(name);
        target.transform().SetPosition(at);
        ko::GameObject* bar = ko::Resources::Instantiate(PlayerHud::kTemplatePath);
        EXPECT_NE(bar, nullptr);
        auto* hudBar = bar->GetComponent<PlayerHud>();
        hudBar->target = &target.transform();
        hudBar->StartInit(name, mine);
        return *hudBar;
    }

    ko::Camera* camera = nullptr;
};

TEST_F(PlayerHudTest, BarsAttachToTheHudContainerAndFollowTheirTarget) {
    PlayerHud& bar = Bar({0, 0, 10}, false);
    EXPECT_EQ(bar.transform().localScale().x, 1.0f);
    engine.StepFrames(1);
    ASSERT_NE(bar.transform().parent(), nullptr);
    EXPECT_EQ(bar.transform().parent()->gameObject().name, PlayerHud::kContainerName);

    auto* rect = bar.GetComponent<ko::RectTransform>();
    ko::Vector3 goal = camera->WorldToScreenPoint(ko::Vector3(0, 1.25f, 10));
    ko::Vector2 before = rect->screenPosition();
    engine.StepFrames(1);
    ko::Vector2 after = rect->screenPosition();
    EXPECT_NEAR(after.x, (before.x + goal.x) / 2, 0.5f);  // half the way each frame
    EXPECT_NEAR(after.y, (before.y + goal.y) / 2, 0.5f);
    EXPECT_EQ(bar.textName->text, "Ann");
    engine.StepFrames(30);
    EXPECT_NEAR(rect->screenPosition().y, goal.y, 0.5f);
}

TEST_F(PlayerHudTest, OthersAreHiddenBehindTheCameraOffScreenAndFarAwayButTheLocalPlayerNever) {
    struct Case {
        const char* what;
        ko::Vector3 at;
        bool checkDistance;
        bool shownForOthers;
    };
    const Case cases[] = {
        {"in front", {0, 0, 10}, false, true},           {"straight behind", {0, 0, -10}, false, false},
        {"off to the side", {40, 0, 10}, false, false},  {"far, no distance rule", {0, 0, 40}, false, true},
        {"far, distance rule", {0, 0, 40}, true, false}, {"near, distance rule", {0, 0, 10}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hud->checkHudDistance = false;
        if (c.checkDistance) hud->SetHudDistance(15);
        PlayerHud& other = Bar(c.at, false, "Other");
        PlayerHud& mine = Bar(c.at, true, "Me");
        engine.StepFrames(2);
        EXPECT_EQ(other.textName->text.empty(), !c.shownForOthers);
        EXPECT_EQ(mine.textName->text, "Me");
        EXPECT_EQ(mine.textName->color.g, 1.0f);
        EXPECT_EQ(mine.textName->color.r, 0.0f);
    }
    // The point behind projects into the screen: only the angle tells.
    ko::Vector3 behind = camera->WorldToViewportPoint({0, 0, -10});
    EXPECT_GE(behind.x, 0);
    EXPECT_LE(behind.x, 1);
    EXPECT_GE(behind.y, 0);
    EXPECT_LE(behind.y, 1);
}

}  // namespace
}  // namespace hud_test
