// A kept scene search must answer as a fresh search of the scene would, whatever came or went
// since it last looked.
#include <functional>

#include "engine_fixture.h"
#include "platform/engine/scene_search.h"

using namespace ko;

namespace {

struct Marker : Component {};
struct SpecialMarker : Marker {};
struct Other : Component {};

// Runs a change during the next frame's Update, where destruction is deferred.
struct InFrame : Component {
    std::function<void()> change;
    void Update() override {
        if (change) std::exchange(change, nullptr)();
    }
};

class SceneSearchTest : public EngineTest {
protected:
    SceneSearch<Marker> search;
    void ExpectFresh() {
        EXPECT_EQ(search.All(), GameObject::FindObjectsOfType<Marker>(true));
        EXPECT_EQ(search.First(), GameObject::FindObjectOfType<Marker>());
        EXPECT_EQ(search.First(true), GameObject::FindObjectOfType<Marker>(true));
    }
};

TEST_F(SceneSearchTest, FollowsObjectsAndComponentsAsTheyComeAndGo) {
    ExpectFresh();  // nothing yet
    auto& a = GameObject::Create("a");
    a.AddComponent<Marker>();
    auto& b = GameObject::Create("b", &a.transform());
    b.AddComponent<Other>();
    ExpectFresh();
    auto& special = b.AddComponent<SpecialMarker>();  // a derived type counts
    ExpectFresh();
    EXPECT_EQ(search.All().size(), 2u);

    a.SetActive(false);  // the first active one is now b's, with no object added or gone
    ExpectFresh();
    EXPECT_EQ(search.First(), nullptr);  // b is inside a
    a.SetActive(true);

    auto& runner = GameObject::Create("runner").AddComponent<InFrame>();
    runner.change = [&] { GameObject::Destroy(special); };  // deferred to the frame's end
    engine.Step(1 / 60.0f);
    ExpectFresh();
    EXPECT_EQ(search.All().size(), 1u);

    runner.change = [&] { GameObject::Destroy(a); };  // children go with it
    engine.Step(1 / 60.0f);
    ExpectFresh();
    EXPECT_TRUE(search.All().empty());

    GameObject::Create("c").AddComponent<Marker>();  // between frames
    ExpectFresh();
    EXPECT_EQ(search.All().size(), 1u);
}

TEST_F(SceneSearchTest, AnotherEngineIsSearchedAfresh) {
    GameObject::Create("a").AddComponent<Marker>();
    ASSERT_EQ(search.All().size(), 1u);
    {
        Engine second;  // the same version count, another scene
        EXPECT_TRUE(search.All().empty());
    }
    EXPECT_EQ(search.All().size(), 1u);
}

}  // namespace
