/*
 * Pins down when the engine calls a component's lifecycle hooks, and how objects and scenes come
 * and go around them. A Probe's hooks append tagged entries to the shared gLog; a test changes the
 * object tree or steps a frame, then compares the whole log, so an extra, missing or misplaced
 * call fails. Clearing the log in between limits a comparison to what the latest actions caused.
 * Destruction between frames takes effect at once, while one asked for during a frame waits for
 * its end.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace ko;

namespace {

// Kept outside Probe, so the entries of OnDisable and OnDestroy can be read after the component is
// gone.
std::vector<std::string> gLog;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { gLog.push_back(tag + ".Awake"); }
    void OnEnable() override { gLog.push_back(tag + ".OnEnable"); }
    void Start() override { gLog.push_back(tag + ".Start"); }
    void Update() override { gLog.push_back(tag + ".Update"); }
    void LateUpdate() override { gLog.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    // gLog outlives the tests, so each starts by dropping what the one before left.
    void SetUp() override { gLog.clear(); }
};

TEST_F(LifecycleTest, OrderOfCallsAcrossTwoFramesAndDestruction) {
    auto& obj = GameObject::Create("a");
    obj.AddComponent<Probe>("a");
    // Awake and OnEnable run inside AddComponent; Start waits for the first step.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gLog.clear();
    engine.Step(1 / 60.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    gLog.clear();
    GameObject::Destroy(obj);  // between frames: at once
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyDuringFrameHappensAtItsEndAndRefTurnsEmpty) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            GameObject::Destroy(*victim);
            // During a frame Destroy only marks the object, so victim can still be read here.
            gLog.push_back(victim->isDestroyed() ? "marked" : "alive");
        }
    };
    auto& victim = GameObject::Create("v");
    auto& probe = victim.AddComponent<Probe>("v");
    Ref<Probe> ref(probe);
    GameObject::Create("k").AddComponent<Killer>().victim = &victim;
    gLog.clear();
    engine.Step(1 / 60.0f);
    // The victim still updates and late-updates in the frame of the request.
    EXPECT_EQ(gLog, (std::vector<std::string>{"v.Start", "v.Update", "marked", "v.LateUpdate", "v.OnDisable",
                                              "v.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivatedAndChildrenFollowParent) {
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child", &parent.transform());
    // The parent is inactive, so the child, though not switched off itself, gets no Awake yet.
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(gLog.empty());
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(gLog.empty());  // no Start or Update while inactive
    parent.SetActive(true);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
    gLog.clear();
    parent.SetActive(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.OnDisable"}));
}

// Moving an object in and out of inactive branches switches its updates, however deep.
TEST_F(LifecycleTest, ReparentingAcrossInactiveBranchesSwitchesUpdatesOfTheWholeSubtree) {
    auto& off = GameObject::Create("off");
    off.SetActive(false);
    auto& on = GameObject::Create("on");
    auto& mid = GameObject::Create("mid", &on.transform());
    auto& leaf = GameObject::Create("leaf", &mid.transform());
    leaf.AddComponent<Probe>("leaf");
    engine.Step(1 / 60.0f);
    gLog.clear();

    // SetParent itself sends OnDisable to the leaf below mid, without waiting for a step.
    mid.transform().SetParent(&off.transform());
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_EQ(gLog, (std::vector<std::string>{"leaf.OnDisable"}));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(gLog.size(), 1u) << "no update under an inactive parent";

    gLog.clear();
    // mid is already off through its parent, so its own switch logs nothing; it matters once off
    // turns on.
    mid.SetActive(false);
    off.SetActive(true);  // the leaf stays off: its own parent is off
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.transform().SetParent(&on.transform());
    mid.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    engine.Step(1 / 60.0f);
    // Awake and Start are absent because they already ran before the first clear.
    EXPECT_EQ(gLog, (std::vector<std::string>{"leaf.OnEnable", "leaf.Update", "leaf.LateUpdate"}));
}

// Only the per-frame calls a class defines are made, including those it inherits from a
// class of its own between it and Component.
TEST_F(LifecycleTest, PerFrameCallsReachTheClassesThatDefineThem) {
    struct Fixed : Component {
        void FixedUpdate() override { gLog.push_back("fixed"); }
    };
    struct Base : Component {
        void LateUpdate() override { gLog.push_back("late"); }
    };
    // Defines Update itself and inherits LateUpdate from Base, so both must be called on it.
    struct Derived : Base {
        void Update() override { gLog.push_back("update"); }
    };
    struct Quiet : Component {};
    auto& obj = GameObject::Create("obj");
    obj.AddComponent<Quiet>();
    obj.AddComponent<Derived>();
    obj.AddComponent<Fixed>();
    engine.Step(Time::fixedDeltaTime);  // the fixed step comes before Start: none yet
    gLog.clear();
    // A step of exactly one fixedDeltaTime makes one FixedUpdate due, and it runs ahead of Update.
    engine.Step(Time::fixedDeltaTime);
    EXPECT_EQ(gLog, (std::vector<std::string>{"fixed", "update", "late"}));
}

TEST_F(LifecycleTest, SceneLoadDestroysSceneObjectsButKeepsSurvivors) {
    SceneManager::Register("One", [] { GameObject::Create("in-one").AddComponent<Probe>("one"); });
    SceneManager::Register("Two", [] { GameObject::Create("in-two"); });
    auto& keeper = GameObject::Create("keeper");
    // Keeps this object alive through the two loads below.
    GameObject::DontDestroyOnLoad(keeper);
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    EXPECT_NE(GameObject::Find("in-one"), nullptr);
    gLog.clear();
    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    // The old scene's component gets OnDisable and OnDestroy before LoadScene returns.
    EXPECT_EQ(gLog, (std::vector<std::string>{"one.OnDisable", "one.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("in-one"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
}

TEST_F(LifecycleTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    bool built = false;
    SceneManager::Register("Big", SceneDefinition{[] {}, [&] { built = true; }});
    auto op = SceneManager::LoadSceneAsync("Big");
    ASSERT_NE(op, nullptr);
    // Holds back activation: loading goes on, but the function that sets built must not run yet.
    op->allowSceneActivation = false;
    float last = -1;
    // Half a second of frames, in which progress may pause but never fall; last starts at -1 so
    // that a first progress of 0 passes.
    for (int i = 0; i < 30; ++i) {
        engine.Step(1 / 60.0f);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(built);
    op->allowSceneActivation = true;
    // One step after permission builds the scene and takes progress from 0.9 to 1.
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(built);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
}

}  // namespace
