// The overhead name bars.
#include "ui/player_hud.h"

#include <algorithm>
#include <vector>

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
        PlayerHud& mine = Bar(c.at + ko::Vector3(0, 3, 0), true, "Me");  // its label clear of the other's
        engine.StepFrames(2);
        EXPECT_EQ(other.textName->text.empty(), !c.shownForOthers);
        EXPECT_EQ(mine.textName->text, "Me");
        EXPECT_EQ(mine.textName->color.g, 1.0f);
        EXPECT_EQ(mine.textName->color.r, 0.0f);
        ko::GameObject::DestroyImmediate(other.gameObject());
        ko::GameObject::DestroyImmediate(mine.gameObject());
    }
    // The point behind projects into the screen: only the angle tells.
    ko::Vector3 behind = camera->WorldToViewportPoint({0, 0, -10});
    EXPECT_GE(behind.x, 0);
    EXPECT_LE(behind.x, 1);
    EXPECT_GE(behind.y, 0);
    EXPECT_LE(behind.y, 1);
}

TEST_F(PlayerHudTest, ACrowdShowsOnlyItsNearestNamesAndNoTwoOnTopOfEachOther) {
    // Twelve others spread over the view, no two labels touching, and the player's own clear
    // of them all: the own label and the nearest maxNameBars of the others show.
    std::vector<PlayerHud*> others;
    for (int i = 0; i < 12; ++i) {
        float x = -2.2f + 2.2f * static_cast<float>(i % 3);
        float y = -2.0f + 1.5f * static_cast<float>(i / 3);
        others.push_back(&Bar({x, y, 12.0f + 0.01f * static_cast<float>(i)}, false, "Runner"));
    }
    PlayerHud& mine = Bar({4, 12, 40}, true, "Me");
    engine.StepFrames(2);
    ASSERT_EQ(hud->maxNameBars, 7);
    std::vector<PlayerHud*> byDistance = others;
    std::sort(byDistance.begin(), byDistance.end(),
              [](PlayerHud* a, PlayerHud* b) { return a->GetCameraDistance() < b->GetCameraDistance(); });
    for (size_t i = 0; i < byDistance.size(); ++i)
        EXPECT_EQ(byDistance[i]->textName->text.empty(), i >= 7u) << "the " << i << "th nearest";
    EXPECT_EQ(mine.textName->text, "Me");

    // Two at one spot: the nearer keeps its label; one on the own label's spot gives way.
    for (PlayerHud* bar : others) ko::GameObject::DestroyImmediate(bar->gameObject());
    PlayerHud& near = Bar({0, 0, 10}, false, "Near");
    PlayerHud& far = Bar({0, 0, 10.5f}, false, "Far");
    PlayerHud& onMine = Bar({3.9f, 11.7f, 39}, false, "Blot");
    engine.StepFrames(2);
    EXPECT_EQ(near.textName->text, "Near");
    EXPECT_TRUE(far.textName->text.empty());
    EXPECT_TRUE(onMine.textName->text.empty());
    EXPECT_EQ(mine.textName->text, "Me");
}

TEST_F(PlayerHudTest, ALabelThatWouldStickOutPastTheScreenEdgeIsLeftOut) {
    // The target itself is in view near the right edge; its long name would be cut.
    ko::Vector3 edge = camera->ViewportToWorldPoint({0.97f, 0.5f, 10});
    PlayerHud& bar = Bar(edge - ko::Vector3(0, 1.25f, 0), false, "AVeryLongNickname");
    PlayerHud& centre = Bar({0, 0, 10}, false, "AVeryLongNickname");
    engine.StepFrames(2);
    EXPECT_TRUE(bar.IsInView(*bar.target));
    EXPECT_TRUE(bar.textName->text.empty());
    EXPECT_EQ(centre.textName->text, "AVeryLongNickname");
}

}  // namespace
}  // namespace hud_test
