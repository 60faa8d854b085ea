// Trigger contacts: who hears enter / stay / exit, when, and when nobody does.
#include <utility>

#include "physics_fixture.h"

using namespace ko;

namespace {

using Events = std::vector<std::string>;

TEST_F(PhysicsTest, FallingBodyEntersStaysInAndLeavesATriggerVolume) {
    auto& gate = Box("Gate", {0, 0, 0}, {4, 0.5f, 4}, true);
    auto& gateLog = gate.AddComponent<ContactLog>();
    auto& ball = Ball("Ball", {0, 3, 0}, 0.25f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    // The 150 steps for 3 s mean 50 steps a second, or 0.02 s each; the step counts in the other
    // tests can be read the same way.
    Steps(150);  // 3 s: falls through the volume and on
    EXPECT_LT(ball.transform().position().y, -5.0f);
    // Folded shows a run of stays as one entry, which keeps the expected list independent of how
    // many steps the ball spends inside. The raw counts are therefore checked separately below.
    EXPECT_EQ(gateLog.Folded(), (Events{"enter:Ball", "stay:Ball", "exit:Ball"}));
    EXPECT_EQ(ballLog.Folded(), (Events{"enter:Gate", "stay:Gate", "exit:Gate"}));
    EXPECT_EQ(gateLog.Count("enter:Ball"), 1);
    // About 0.75 world units of volume at 7-8 m/s: a few steps inside.
    EXPECT_GE(gateLog.Count("stay:Ball"), 2);
}

TEST_F(PhysicsTest, ColliderMovedByCodeCountsAsMoving) {
    auto& hole = Box("Hole", {0, 0, 0}, {1, 1, 1}, true);
    auto& holeLog = hole.AddComponent<ContactLog>();
    // A plain collider without a body, pushed along by code one step at a time.
    auto& block = Box("Block", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    // A static collider that sits in the volume from the start and never moves: no contact.
    Box("Floor", {0, -0.6f, 0}, {10, 0.4f, 10});
    // One step passes with everything at rest, so the translations that follow move a collider
    // that has already been through a step.
    Steps(1);
    // Sixty moves of 0.1 carry the block from x -3 to x 3, right through the volume and out on the
    // far side, so the exit is seen as well.
    for (int i = 0; i < 60; ++i) {
        block.transform().Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(holeLog.Folded(), (Events{"enter:Block", "stay:Block", "exit:Block"}));
}

TEST_F(PhysicsTest, StillTriggerAndStillColliderNeverMeet) {
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& log = zone.AddComponent<ContactLog>();
    Box("Wall", {0, 0, 0}, {1, 1, 1});
    Steps(20);
    // The two boxes share a center through all 20 steps. With no body and no movement on either
    // side, not even an enter is heard.
    EXPECT_TRUE(log.events.empty());
}

TEST_F(PhysicsTest, TwoTriggersMeetWhenOneMoves) {
    auto& eyes = Box("Eyes", {5, 0, 0}, {1, 1, 1}, true);
    auto& player = Box("Player", {0, 0, 0}, {1, 1, 1}, true);
    auto& playerLog = player.AddComponent<ContactLog>();
    Steps(1);
    // The jump from x 5 to x 0.5 is the only movement. The first of the two steps brings the enter
    // and the second the stay, so a contact goes on being reported after the mover has stopped.
    // The log sits on the box that never moved.
    eyes.transform().SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(playerLog.Folded(), (Events{"enter:Eyes", "stay:Eyes"}));
}

// The ways a collider can go away while it is inside a trigger. The first two leave the object
// alive and the last does not, which is where the expected events part.
enum class Leave { Deactivate, DisableCollider, Destroy };

class LeavingTest : public PhysicsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingTest, TheOtherSideHearsAnExitButNeverOfADestroyedCollider) {
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& log = zone.AddComponent<ContactLog>();
    auto& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    // Without gravity the ball rests inside the zone, so an exit can only come from the way it is
    // made to leave.
    ball.GetComponent<Rigidbody>()->useGravity = false;
    auto& ballLog = ball.AddComponent<ContactLog>();
    // The log goes away with the ball in the Destroy case. The Ref is read after the switch only
    // in the branch where the ball has survived.
    Ref<ContactLog> ballLogRef(ballLog);
    Steps(3);
    // Taken just before the ball leaves. The count must be the same three steps later, which shows
    // that no exit reached the ball's own side.
    size_t ballHeard = ballLog.events.size();
    switch (GetParam()) {
        case Leave::Deactivate:
            ball.SetActive(false);
            break;
        case Leave::DisableCollider:
            ball.GetComponent<Collider>()->SetEnabled(false);
            break;
        case Leave::Destroy:
            GameObject::Destroy(ball);
            break;
    }
    Steps(3);
    if (GetParam() == Leave::Destroy) {
        EXPECT_EQ(log.Folded(), (Events{"enter:Ball", "stay:Ball"}));
    } else {
        EXPECT_EQ(log.Folded(), (Events{"enter:Ball", "stay:Ball", "exit:Ball"}));
        EXPECT_EQ(ballLogRef->events.size(), ballHeard);  // the side that left hears nothing
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, LeavingTest,
                         ::testing::Values(Leave::Deactivate, Leave::DisableCollider, Leave::Destroy));

TEST_F(PhysicsTest, TriggerDestroyedByItsOwnCallbackStopsReporting) {
    // Destroys its own object from inside the callback, so the world loses one side of a contact
    // while it is still reporting that contact.
    struct Shatter : Component {
        int enters = 0;
        void OnTriggerEnter(Collider&) override {
            ++enters;
            GameObject::Destroy(gameObject());
        }
    };
    auto& panel = Box("Panel", {0, 0, 0}, {2, 0.2f, 2}, true);
    auto& shatter = panel.AddComponent<Shatter>();
    Ref<Shatter> alive(shatter);
    auto& ball = Ball("Ball", {0, 1, 0}, 0.25f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    Steps(60);
    EXPECT_FALSE(alive);
    // The ball hears the enter of the step in which the panel went, and after that neither a stay
    // nor an exit, since the collider to be named is gone.
    EXPECT_EQ(ballLog.Folded(), (Events{"enter:Panel"}));
}

TEST_F(PhysicsTest, ColliderSwitchedOffByAnEnterIsHeardLeavingOnceAndNoMore) {
    // Both zones meet the ball in the same step; the first to hear it switches the ball off
    // before the second zone's and the ball's own notes of that step go out.
    struct SwitchOff : Component {
        bool done = false;
        void OnTriggerEnter(Collider& other) override {
            // The exchange returns the old value and leaves done true, so only the first enter
            // switches the collider off. When the ball is switched on again later, its second
            // enter finds done already set and the ball stays on.
            if (!std::exchange(done, true)) other.SetEnabled(false);
        }
    };
    auto& first = Box("First", {0, 0, 0}, {2, 2, 2}, true);
    first.AddComponent<SwitchOff>();
    auto& firstLog = first.AddComponent<ContactLog>();
    auto& secondLog = Box("Second", {0, 0, 0}, {2, 2, 2}, true).AddComponent<ContactLog>();
    auto& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    ball.GetComponent<Rigidbody>()->useGravity = false;
    auto& ballLog = ball.AddComponent<ContactLog>();
    Steps(5);
    // The raw list is compared, not the folded one, so any stay or a second exit during the five
    // steps fails.
    EXPECT_EQ(firstLog.events, (Events{"enter:Ball", "exit:Ball"}));
    // The second zone must not be told that a ball already switched off is inside. It may hear one
    // exit or nothing at all; both pass.
    EXPECT_EQ(secondLog.Count("enter:Ball") + secondLog.Count("stay:Ball"), 0);
    EXPECT_LE(secondLog.Count("exit:Ball"), 1);
    EXPECT_TRUE(ballLog.events.empty());

    // Back on, it arrives afresh in both.
    ball.GetComponent<Collider>()->SetEnabled(true);
    // A single step is enough for a new enter and too short for a stay, which is why the first
    // zone's list can be compared exactly.
    Steps(1);
    EXPECT_EQ(firstLog.events, (Events{"enter:Ball", "exit:Ball", "enter:Ball"}));
    EXPECT_EQ(secondLog.Count("enter:Ball"), 1);
}

TEST_F(PhysicsTest, CallbacksMaySpawnAndDestroyBodies) {
    // Each ball that enters the spawner is destroyed and replaced by a new one above it.
    struct Spawner : Component {
        int spawned = 0;
        void OnTriggerEnter(Collider& other) override {
            GameObject::Destroy(other.gameObject());
            // The object is destroyed before this check, so the last ball goes too. The count
            // rises even when the call returns: enters one to three see 0, 1 and 2 and create a
            // ball, the fourth sees 3, creates none and leaves the count at 4.
            if (spawned++ >= 3) return;
            auto& ball = GameObject::Create("Ball");
            ball.transform().SetPosition({0, 1.5f, 0});
            ball.AddComponent<SphereCollider>(0.2f);
            ball.AddComponent<Rigidbody>();
        }
    };
    auto& zone = Box("Spawner", {0, 0, 0}, {2, 0.5f, 2}, true);
    auto& spawner = zone.AddComponent<Spawner>();
    Ball("Ball", {0, 1.5f, 0}, 0.2f);
    // At 0.02 s a step this is 4 s, time for four falls from 1.5 units up, one after the other.
    Steps(200);
    EXPECT_EQ(spawner.spawned, 4);
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
    // The zone has a collider but no body, so once the balls are gone no body and exactly one
    // collider remain. Higher numbers would mean that destroyed balls had stayed in the world.
    EXPECT_EQ(engine.GetSystem<PhysicsWorld>().bodyCount(), 0u);
    EXPECT_EQ(engine.GetSystem<PhysicsWorld>().colliderCount(), 1u);
}

TEST_F(PhysicsTest, IgnoredLayersMakeNoTriggerContacts) {
    Physics::IgnoreLayerCollision(8, 9);
    // The ban is set as 8 with 9 and read back as 9 with 8: the order of the two layers does not
    // matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 10));
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.layer = 8;
    auto& log = zone.AddComponent<ContactLog>();
    for (int layer : {9, 10}) {
        auto& ball = Ball("Ball" + std::to_string(layer), {0, 0, 0}, 0.25f);
        ball.layer = layer;
        ball.GetComponent<Rigidbody>()->useGravity = false;
    }
    Steps(3);
    EXPECT_EQ(log.Folded(), (Events{"enter:Ball10", "stay:Ball10"}));
    // Lifting the ban lets the pair meet on the next step.
    Physics::IgnoreLayerCollision(8, 9, false);
    // Emptied so that the count below covers only the step after the ban was lifted. Ball9 was
    // placed in the zone from the start and must still be reported as entering now.
    log.events.clear();
    Steps(1);
    EXPECT_EQ(log.Count("enter:Ball9"), 1);
}

TEST_F(PhysicsTest, ComponentsOfTheBodyObjectHearChildColliderContacts) {
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& body = GameObject::Create("Body");
    body.transform().SetPosition({0, 5, 0});
    auto& rb = body.AddComponent<Rigidbody>();
    rb.useGravity = false;
    auto& bodyLog = body.AddComponent<ContactLog>();
    // The foot has a collider but no body of its own; it belongs to the body on its parent. The
    // log sits on that parent, so its events can only have come through the child's collider.
    auto& foot = GameObject::Create("Foot", &body.transform());
    foot.AddComponent<SphereCollider>(0.2f);
    Steps(1);
    // Moving the parent's transform takes the foot from 5 units above the zone to its center.
    body.transform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(bodyLog.Folded(), (Events{"enter:Zone", "stay:Zone"}));
    EXPECT_EQ(zone.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(foot.GetComponent<SphereCollider>()->attachedRigidbody(), &rb);
}

}  // namespace

// A capsule body around a box trigger, held still: touching or not, as the shapes are,
// whichever way the overlap is found (an axis through the box's core or a closer test).
struct CapsuleAtBox {
    const char* what;
    // World position of the capsule's middle. The capsule is 1.8 long with its round ends
    // included, so when standing it reaches 0.9 above and below this point.
    Vector3 capsuleAt;
    int direction;  // capsule axis: 0 x, 1 y
    float boxYaw;   // degrees
    // Full edge lengths, not halves: a box 2 wide reaches 1 to each side of the origin.
    Vector3 boxSize;
    bool touching;
};

class CapsuleAtBoxTest : public PhysicsTest, public ::testing::WithParamInterface<CapsuleAtBox> {};

TEST_P(CapsuleAtBoxTest, TouchesExactlyWhenTheShapesMeet) {
    const CapsuleAtBox& c = GetParam();
    auto& box = Box("Panel", {0, 0, 0}, c.boxSize, true);
    box.transform().SetEulerAngles({0, c.boxYaw, 0});
    auto& log = box.AddComponent<ContactLog>();
    auto& figure = GameObject::Create("Figure");
    figure.transform().SetPosition(c.capsuleAt);
    auto& capsule = figure.AddComponent<CapsuleCollider>(0.3f, 1.8f);
    capsule.direction = c.direction;
    // Being kinematic, the figure stays where it was put. The body is still needed, because a
    // motionless collider without one makes no contact with a motionless trigger.
    figure.AddComponent<Rigidbody>().isKinematic = true;
    Steps(3);
    // Exactly one enter in three steps, so a contact that is lost and found again fails just as a
    // missed one does.
    EXPECT_EQ(log.Count("enter:Figure"), c.touching ? 1 : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, CapsuleAtBoxTest,
    ::testing::Values(
        CapsuleAtBox{"standing in the middle", {0, 0, 0}, 1, 0, {2, 0.45f, 2}, true},
        CapsuleAtBox{
            "standing on a thin panel, feet deep in it", {0.5f, 0.5f, -0.5f}, 1, 30, {2, 0.45f, 2}, true},
        CapsuleAtBox{
            "standing on a thin panel, feet just in it", {0.5f, 0.8f, -0.5f}, 1, 30, {2, 0.45f, 2}, true},
        CapsuleAtBox{"lying across a turned box", {0, 0, 0}, 0, 45, {2, 0.5f, 2}, true},
        CapsuleAtBox{"just clear of a turned box's face", {0.93f, 0, 0.93f}, 1, 45, {2, 0.5f, 2}, false},
        CapsuleAtBox{"grazing the side, axis outside", {1.25f, 0, 0}, 1, 0, {2, 0.5f, 2}, true},
        CapsuleAtBox{"above the panel", {0, 1.3f, 0}, 1, 0, {2, 0.45f, 2}, false}),
    [](const auto& info) { return std::to_string(info.index); });
