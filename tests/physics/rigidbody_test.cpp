// Bodies: gravity and kinematic switches, pushes, explosions, contacts and the layer matrix.
#include "physics_fixture.h"

using namespace ko;

namespace {

TEST_F(PhysicsTest, GravitySwitchDecidesWhetherABodyFalls) {
    auto& falling = Ball("Falling", {0, 10, 0}, 0.5f);
    auto& floating = Ball("Floating", {5, 10, 0}, 0.5f);
    floating.GetComponent<Rigidbody>()->useGravity = false;
    Steps(50);  // 1 s
    // Half of 9.81 over one second is a drop of 4.905, so y ends near 5.095. The tolerance has to
    // cover stepwise integration: updating the speed before the position over 50 steps of 0.02 s
    // would give a drop of about 5.003, a tenth more than the formula.
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
    // Switching gravity back on mid-air starts the fall from rest.
    floating.GetComponent<Rigidbody>()->useGravity = true;
    // The same second of falling is measured again, and the result matches the first ball only if
    // no downward speed built up while gravity was off.
    Steps(50);
    EXPECT_NEAR(floating.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformUntilMadeDynamic) {
    auto& marble = Ball("Marble", {0, 2, 0}, 0.1f);
    auto& rb = *marble.GetComponent<Rigidbody>();
    rb.isKinematic = true;
    // This push must be dropped, not saved for later. If it were kept, the body would leave at
    // (100 + 10) / 2 = 55 m/s once made dynamic, and the 5 m/s check below would fail.
    rb.AddForce({100, 0, 0}, ForceMode::Impulse);  // a kinematic body ignores pushes
    Steps(25);
    EXPECT_FLOAT_EQ(marble.transform().position().y, 2.0f);
    EXPECT_FLOAT_EQ(marble.transform().position().x, 0.0f);
    marble.transform().SetPosition({1, 3, 0});  // code moves it; physics follows
    Steps(1);
    EXPECT_FLOAT_EQ(marble.transform().position().y, 3.0f);
    // Dynamic, then pushed, in the same frame: the impulse takes (mass 2: 10 N s -> 5 m/s).
    rb.isKinematic = false;
    rb.mass = 2.0f;
    rb.useGravity = false;
    rb.AddForce({10, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-3f);
    // The start is x 1, where code put it, and one step of 0.02 s at 5 m/s adds 0.1. The impulse
    // must therefore move the body in the very step that takes it up.
    EXPECT_NEAR(marble.transform().position().x, 1.0f + 5.0f * 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, 4 units pushed on mass 2
    };
    // Force is divided by mass and multiplied by the step time (0.04), Acceleration skips the mass
    // (0.08), Impulse skips the time (2) and VelocityChange skips both (4). The four speeds all
    // differ, so one mode handled as another cannot pass.
    const Case cases[] = {{ForceMode::Force, 4.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 4.0f * 0.02f},
                          {ForceMode::Impulse, 4.0f / 2.0f},
                          {ForceMode::VelocityChange, 4.0f}};
    for (const Case& c : cases) {
        // Each mode gets a new ball at rest, and the old one is destroyed at the end of the pass,
        // so no speed carries over from one case to the next.
        auto& ball = Ball("Ball", {0, 0, 0}, 0.5f);
        auto& rb = *ball.GetComponent<Rigidbody>();
        rb.mass = 2.0f;
        rb.useGravity = false;
        rb.AddForce({0, 0, 4}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb.velocity().z, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        GameObject::Destroy(ball);
    }
}

TEST_F(PhysicsTest, ExplosionPushesBodiesAwayFromItsCentreWithinItsRadius) {
    std::vector<GameObject*> pieces;
    // These spots lie about 1 unit from the blast, well inside its radius of 2. Their order
    // matters: pieces is filled in the same order, so index i pairs a body with its starting spot.
    const Vector3 spots[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0.7f, 0, -0.7f}};
    for (Vector3 p : spots) {
        auto& piece = Ball("Piece", p, 0.1f);
        piece.GetComponent<Rigidbody>()->useGravity = false;
        pieces.push_back(&piece);
    }
    // At 5 units this ball is outside the radius, even allowing for its own size of 0.1.
    auto& faraway = Ball("Faraway", {5, 0, 0}, 0.1f);
    faraway.GetComponent<Rigidbody>()->useGravity = false;
    for (GameObject* obj : pieces) obj->GetComponent<Rigidbody>()->AddExplosionForce(300, {0, 0, 0}, 2.0f);
    faraway.GetComponent<Rigidbody>()->AddExplosionForce(300, {0, 0, 0}, 2.0f);
    Steps(5);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Vector3 v = pieces[i]->GetComponent<Rigidbody>()->velocity();
        // The dot product with the unit vector from the centre to the starting spot is the outward
        // part of the speed. A piece pushed inwards or only sideways fails, however fast it goes.
        EXPECT_GT(Vector3::Dot(v, spots[i].normalized()), 1.0f) << i;
        EXPECT_GT((pieces[i]->transform().position()).magnitude(), spots[i].magnitude()) << i;
    }
    // An exact comparison is fair here: with gravity off and the blast out of reach, nothing may
    // have touched the velocity at all.
    EXPECT_EQ(faraway.GetComponent<Rigidbody>()->velocity(), Vector3());
    // The upwards modifier lifts what lies level with the blast.
    auto& level = Ball("Level", {1, 0, 0}, 0.1f);
    level.GetComponent<Rigidbody>()->useGravity = false;
    // The ball and the blast are both at y 0 and gravity is off, so a plain push would have no
    // vertical part. The upward speed checked below can come only from the last argument.
    level.GetComponent<Rigidbody>()->AddExplosionForce(300, {0, 0, 0}, 2.0f, 1.0f);
    Steps(1);
    EXPECT_GT(level.GetComponent<Rigidbody>()->velocity().y, 1.0f);
}

TEST_F(PhysicsTest, BodyLandsOnAFloorAndReportsTheHitOnce) {
    auto& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& floorLog = floor.AddComponent<ContactLog>();
    auto& card = GameObject::Create("Card");
    card.transform().SetPosition({0, 1, 0});
    card.AddComponent<BoxCollider>(Vector3(0.6f, 0.1f, 0.4f));
    card.AddComponent<Rigidbody>();
    auto& cardLog = card.AddComponent<ContactLog>();
    Steps(100);
    // The floor's top is at y 0 (-0.5 plus half of 1) and the card is 0.1 thick, so its centre
    // rests at 0.05.
    EXPECT_NEAR(card.transform().position().y, 0.05f, 0.03f);
    // The logs are compared whole, after two seconds that are mostly spent lying still. A lasting
    // contact must not report again, and the floor must hear its hit although it has no body of
    // its own.
    EXPECT_EQ(cardLog.events, (std::vector<std::string>{"hit:Floor"}));
    EXPECT_EQ(floorLog.events, (std::vector<std::string>{"hit:Card"}));
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    Physics::IgnoreLayerCollision(10, 11);
    auto& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor.layer = 10;
    auto& ghost = Ball("Ghost", {0, 1, 0}, 0.25f);
    ghost.layer = 11;
    auto& ghostLog = ghost.AddComponent<ContactLog>();
    // This ball is the control: it keeps its default layer and must land on the same floor, which
    // shows that the ban holds for the pair 10 and 11 and not for the floor as a whole.
    auto& solid = Ball("Solid", {3, 1, 0}, 0.25f);
    Steps(100);
    // Two seconds of free fall would take the ghost to about y -18.6, so -5 is far below anything
    // a floor contact would allow.
    EXPECT_LT(ghost.transform().position().y, -5.0f);
    EXPECT_TRUE(ghostLog.events.empty());
    EXPECT_NEAR(solid.transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsTest, RestingBodyFallsWhenItsSupportIsSwitchedOff) {
    auto& panel = Box("Panel", {0, -0.1f, 0}, {2, 0.2f, 2});
    auto& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    Steps(200);  // long enough to fall asleep
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    // Nothing touches the crate itself here. Losing its support must be enough to wake it, or it
    // would stay hanging at 0.5.
    panel.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(50);
    // One second of free fall from 0.5 would end near -4.4, which leaves the body some steps to
    // wake and still pass -2.
    EXPECT_LT(crate.transform().position().y, -2.0f);
}

TEST_F(PhysicsTest, SettingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    auto& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.SetVelocity({1, 0, 0});
    Steps(10);
    EXPECT_NEAR(ball.transform().position().x, 0.2f, 1e-3f);
    ball.transform().SetPosition({0, 5, 0});
    Steps(10);
    // The teleport put x back to 0, so ten more steps at 1 m/s give 0.2 again. A lost velocity
    // would leave 0, and an ignored teleport would give 0.4.
    EXPECT_NEAR(ball.transform().position().x, 0.2f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, FrozenRotationKeepsABodyUprightOnASlope) {
    auto& slope = Box("Slope", {0, 0, 0}, {10, 1, 10});
    slope.transform().SetEulerAngles({0, 0, 20});
    auto& upright = Box("Upright", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    auto& rb = upright.AddComponent<Rigidbody>();
    // Without the freeze, the box would tip to lie flat on the 20 degree slope when it lands. It
    // may still slide, since only its rotation is checked.
    rb.SetFreezeRotation(true);
    EXPECT_TRUE(rb.freezeRotation());
    Steps(100);
    EXPECT_LT(Quaternion::Angle(upright.transform().rotation(), Quaternion::identity()), 0.01f);
}

TEST_F(PhysicsTest, ConvexFragmentFromPointsFallsRestsAndIsFoundOnItsLayer) {
    Box("Table", {0, -0.5f, 0}, {4, 1, 4});
    auto& piece = GameObject::Create("Piece");
    piece.transform().SetPosition({0, 1, 0});
    // A wedge, as a fracture kit would hand over: just its corner points.
    piece.AddComponent<MeshCollider>().SetConvexPoints({{-0.2f, -0.05f, -0.2f},
                                                        {0.2f, -0.05f, -0.2f},
                                                        {0, -0.05f, 0.25f},
                                                        {-0.2f, 0.05f, -0.2f},
                                                        {0.2f, 0.05f, -0.2f},
                                                        {0, 0.05f, 0.25f}});
    // This step runs while the piece has a collider but no body, so the body added next has to
    // take over a shape that the world already knows.
    Steps(1);
    piece.AddComponent<Rigidbody>();  // given a body afterwards, like debris
    Steps(100);
    EXPECT_NEAR(piece.transform().position().y, 0.05f, 0.02f);
    // The ray below accepts layer 12 alone, so it finds the piece only if the change of layer
    // reaches the existing collider. The table stays on another layer and cannot be hit in its
    // place.
    piece.layer = 12;  // moved to a debris layer after the fact
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 50.0f, 1u << 12, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), &piece);
    // The piece rests with its centre at 0.05 and its top face is 0.05 higher. The ray comes down
    // at x 0, z 0, which lies inside the wedge's triangle.
    EXPECT_NEAR(hit.point.y, 0.1f, 0.02f);
}

TEST_F(PhysicsTest, SleepAndWakeUp) {
    auto& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.Sleep();
    // Gravity is off and nothing is near, so a step has no reason to wake the body. The state is
    // read after the step to show that sleep lasts through it.
    Steps(1);
    EXPECT_TRUE(rb.IsSleeping());
    rb.WakeUp();
    Steps(1);
    EXPECT_FALSE(rb.IsSleeping());
}

}  // namespace
