/*
 * Feeds SDL events, or fingers and keys injected directly, into the input system, steps the engine
 * and compares what comes out: world notifications, the finger list, key states, axes and object
 * positions. The fixture's Recorder turns notifications into lines, to which joystick events are
 * added, so one list shows the order across all sources. Input is gathered first and handled by
 * the next frame, which is why the tests step between feeding and reading. Expected positions
 * count y upwards from the bottom of the screen, while SDL counts it downwards from the top.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/drag_translate.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"

using namespace ko;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Position is in window pixels with y going down. The device in which separates a real mouse, 0
// here, from the mouse events SDL makes out of touches, SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button state in the event stays zero, so whether this is a drag or a hover depends on the
// button events fed before it.
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1 with y going down, not in pixels.
// The device is the same for all, so fingers differ by id alone.
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the keycode is filled in, not the scancode. A repeat is what SDL sends while a key is held:
// another key down without a key up between.
SDL_Event KeyEvent(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Records every world notification as a line.
struct Recorder {
    // Holds all kinds of notification in order of arrival, except gestures: those come every frame
    // while a finger touches the world and would drown the rest. The other vectors keep copies, so
    // a test can look at a finger as it was when notified.
    std::vector<std::string> lines;
    std::vector<Finger> swipes;
    std::vector<Finger> taps;
    std::vector<Finger> downs;
    std::vector<Gesture> gestures;
    // The handlers capture this, so the recorder has to stay at one address while it is connected.
    // The fixture builds it in place.
    explicit Recorder(InputSystem& in) {
        in.onFingerDown.Connect([this](const Finger& f) {
            downs.push_back(f);
            lines.push_back("down " + std::to_string(f.index));
        });
        in.onFingerUp.Connect([this](const Finger& f) { lines.push_back("up " + std::to_string(f.index)); });
        in.onFingerTap.Connect([this](const Finger& f) {
            taps.push_back(f);
            lines.push_back("tap " + std::to_string(f.index));
        });
        in.onFingerSwipe.Connect([this](const Finger& f) {
            swipes.push_back(f);
            lines.push_back("swipe " + std::to_string(f.index));
        });
        in.onGesture.Connect([this](const Gesture& g) { gestures.push_back(g); });
        in.onBack.Connect([this] { lines.push_back("back"); });
    }
};

class InputTest : public ::testing::Test {
protected:
    InputTest() : input(engine.GetSystem<InputSystem>()), rec(input) {
        engine.rethrowExceptions = true;
        // All expected pixel positions rest on this size, up to the test that resizes the window.
        input.SetScreenSize(800, 600);
    }
    void Feed(const SDL_Event& e) { input.HandleSdlEvent(&e); }
    void Step(int frames = 1) { engine.StepFrames(frames); }

    // The stick writes into the same list as the world events, so a test can see both that it
    // moved and that the world was told nothing.
    Joystick& MakeJoystick(Rect area, float radius = 100.0f) {
        auto& j = GameObject::Create("stick").AddComponent<Joystick>();
        j.screenArea = area;
        j.radius = radius;
        j.onMoveStart.Connect([this] { rec.lines.push_back("move start"); });
        j.onMoveEnd.Connect([this] { rec.lines.push_back("move end"); });
        return j;
    }

    // The order of these three matters, as members are built in the order of declaration: input
    // refers to a system inside engine, and rec connects to input.
    Engine engine;
    InputSystem& input;
    Recorder rec;
};

TEST_F(InputTest, MouseIsFingerZeroWithYFlippedAndSwipesFromStartToEnd) {
    engine.fixedFrameTime = kDt;
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    Step();
    ASSERT_EQ(rec.downs.size(), 1u);
    EXPECT_EQ(rec.downs[0].index, kMouseFinger);
    EXPECT_EQ(rec.downs[0].screenPosition, Vector2(100, 550));  // 50 px below the top of 600

    Feed(MouseMotion(300, 50));
    // Released 10 px above the last motion, so the end of the swipe must come from the release
    // event itself: 600 - 40 = 560, not 550.
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 300, 40));
    Step();
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"down 0", "up 0", "swipe 0"}));
    ASSERT_EQ(rec.swipes.size(), 1u);
    EXPECT_EQ(rec.swipes[0].startScreenPosition, Vector2(100, 550));
    EXPECT_EQ(rec.swipes[0].screenPosition, Vector2(300, 560));
    EXPECT_TRUE(input.fingers().empty());

    // SDL's mouse copies of touches are not a second finger.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    // No release follows this press, so if it had been taken as a finger, that finger would still
    // be in the list.
    Step();
    EXPECT_TRUE(input.fingers().empty());
}

TEST_F(InputTest, TouchesAreFingersFromOneInScreenPixels) {
    Feed(Touch(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Feed(Touch(SDL_FINGERDOWN, 91, 0.5f, 1.0f));
    Step();
    ASSERT_EQ(input.fingers().size(), 2u);
    EXPECT_EQ(input.fingers()[0].index, 1);
    // 0.25 of 800 is 200, and 0.25 from the top of 600 is 450 from the bottom. For the second
    // touch 1.0 is the bottom edge, so its y is 0.
    EXPECT_EQ(input.fingers()[0].screenPosition, Vector2(200, 450));
    EXPECT_EQ(input.fingers()[1].index, 2);
    EXPECT_EQ(input.fingers()[1].screenPosition, Vector2(400, 0));

    // A freed number is given to the next touch.
    Feed(Touch(SDL_FINGERUP, 77, 0.25f, 0.25f));
    Feed(Touch(SDL_FINGERDOWN, 12, 0.1f, 0.5f));
    Step();
    ASSERT_EQ(input.fingers().size(), 2u);
    // The list is in order of arrival, not of number: the touch that stayed, number 2, has moved
    // to the front and the new one stands behind it with the freed number 1.
    EXPECT_EQ(input.fingers()[1].index, 1);
    EXPECT_EQ(input.fingers()[1].screenPosition, Vector2(80, 300));
}

TEST_F(InputTest, GestureCarriesTouchingFingersAndTheirMeanMovementEachFrame) {
    input.InjectFingerDown(1, {100, 100});
    input.InjectFingerDown(2, {300, 100});
    Step();
    ASSERT_EQ(rec.gestures.size(), 1u);
    EXPECT_EQ(rec.gestures[0].meanScreenDelta, Vector2(0, 0));
    EXPECT_EQ(rec.gestures[0].meanScreenPosition, Vector2(200, 100));

    input.InjectFingerMove(1, {105, 100});
    input.InjectFingerMove(1, {110, 100});  // two moves in one frame add up
    input.InjectFingerMove(2, {330, 120});
    Step();
    ASSERT_EQ(rec.gestures.size(), 2u);
    EXPECT_EQ(rec.gestures[1].fingers.size(), 2u);
    // Finger 1 moved (10, 0) in total and finger 2 (30, 20), so the mean is (20, 10).
    EXPECT_EQ(rec.gestures[1].meanScreenDelta, Vector2(20, 10));

    Step();  // held still: still a gesture, with no movement
    ASSERT_EQ(rec.gestures.size(), 3u);
    EXPECT_EQ(rec.gestures[2].meanScreenDelta, Vector2(0, 0));

    input.InjectFingerUp(1);
    input.InjectFingerUp(2);
    // Neither the frame of the release nor the one after it brings a gesture, so the count stays
    // at 3.
    Step(2);
    EXPECT_EQ(rec.gestures.size(), 3u);
    EXPECT_TRUE(input.gesture().fingers.empty());
}

TEST_F(InputTest, ReleaseIsATapASwipeOrNeither) {
    struct Case {
        const char* name;
        Vector2 end;
        int framesHeld;
        std::vector<std::string> expected;
    };
    // Distance decides first: the 200 and 300 px moves are swipes however long they took, while 50
    // px is not yet one. Time matters only for the short ones, where 5 frames make a tap and 60
    // frames make nothing. The whole movement arrives with the release.
    const Case cases[] = {
        {"short still press", {105, 100}, 5, {"down 3", "up 3", "tap 3"}},
        {"short long move", {100, 300}, 5, {"down 3", "up 3", "swipe 3"}},
        {"long still hold", {100, 100}, 60, {"down 3", "up 3"}},
        {"slow long move", {400, 100}, 60, {"down 3", "up 3", "swipe 3"}},
        {"just under the threshold", {150, 100}, 5, {"down 3", "up 3", "tap 3"}},
    };
    for (const Case& c : cases) {
        rec.lines.clear();
        input.InjectFingerDown(3, {100, 100});
        Step(c.framesHeld);
        input.InjectFingerUp(3, c.end);
        Step();
        EXPECT_EQ(rec.lines, c.expected) << c.name;
    }
}

TEST_F(InputTest, KeysDriveTheJoystickAxesAndItsMoveEvents) {
    MakeJoystick({0, 0, 300, 300});
    struct Case {
        std::vector<SDL_Keycode> keys;
        Vector2 axes;
    };
    // Two keys at right angles give a vector of length 1, not (1, 1), so each axis is 1/√2, about
    // 0.707.
    const float d = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {{SDLK_RIGHT}, {1, 0}}, {{SDLK_a}, {-1, 0}},        {{SDLK_UP}, {0, 1}},
        {{SDLK_s}, {0, -1}},    {{SDLK_w, SDLK_d}, {d, d}}, {{SDLK_LEFT, SDLK_RIGHT}, {0, 0}},
    };
    for (const Case& c : cases) {
        rec.lines.clear();
        for (SDL_Keycode k : c.keys) Feed(KeyEvent(k, true));
        // The repeat must not count as a second press, or the single release below would leave the
        // key down and the axis would not return to 0.
        Feed(KeyEvent(c.keys[0], true, /*repeat=*/true));
        Step();
        EXPECT_NEAR(Input::GetAxis("HorizontalMove"), c.axes.x, 1e-5f);
        EXPECT_NEAR(Input::GetAxis("VerticalMove"), c.axes.y, 1e-5f);
        for (SDL_Keycode k : c.keys) Feed(KeyEvent(k, false));
        Step();
        EXPECT_EQ(Input::GetAxis("HorizontalMove"), 0.0f);
        // Keys that cancel out do not move the stick.
        const std::vector<std::string> moved{"move start", "move end"};
        EXPECT_EQ(rec.lines, c.axes.sqrMagnitude() > 0 ? moved : std::vector<std::string>());
    }
}

TEST_F(InputTest, KeysGiveTheAxesWithoutAJoystick) {
    input.InjectKey(Key::Left, true);
    Step();
    EXPECT_EQ(Input::GetAxis("HorizontalMove"), -1.0f);
    // An axis name the system does not know reads as 0 instead of failing.
    EXPECT_EQ(Input::GetAxis("Unknown"), 0.0f);
}

TEST_F(InputTest, GamePadButtonsPressTheKeysTheyStandFor) {
    struct Case {
        Uint8 button;
        Key key;
    };
    // The d-pad and the left shoulder share one key. Each button is pressed and released on its
    // own, so no case leans on the one before.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},   {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right}, {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},   {SDL_CONTROLLER_BUTTON_A, Key::Space},
        {SDL_CONTROLLER_BUTTON_B, Key::Escape}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = c.button;
        input.HandleSdlEvent(&e);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        e.type = SDL_CONTROLLERBUTTONUP;
        input.HandleSdlEvent(&e);
        Step();
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST_F(InputTest, AFingerDownInTheJoystickAreaDrivesItInsteadOfTheWorld) {
    Joystick& stick = MakeJoystick({0, 0, 300, 300}, 100.0f);
    input.InjectFingerDown(1, {150, 150});
    Step();
    EXPECT_TRUE(stick.isMoving());
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"move start"}));  // no world "down"
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_EQ(stick.axes(), Vector2(0, 0));

    input.InjectFingerMove(1, {200, 150});
    Step();
    // 50 px to the right over a radius of 100 gives 0.5. The next move ends 400 px below the
    // start, which would be -4 and is held at -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalMove"), 0.5f);
    input.InjectFingerMove(1, {150, -250});  // beyond the radius: clamped
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("VerticalMove"), -1.0f);
    EXPECT_TRUE(input.gesture().fingers.empty());

    input.InjectFingerUp(1);
    Step();
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"move start", "move end"}));
    EXPECT_EQ(stick.axes(), Vector2(0, 0));

    // Outside the area the finger belongs to the world.
    input.InjectFingerDown(2, {600, 150});
    Step();
    EXPECT_FALSE(stick.isMoving());
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(rec.lines.back(), "down 2");
}

TEST_F(InputTest, JoystickDisabledWhileHeldEndsItsMove) {
    Joystick& stick = MakeJoystick({0, 0, 300, 300});
    input.InjectFingerDown(1, {100, 100});
    Step();
    // The end of the move is reported within this call, before any frame is stepped. Otherwise
    // whoever listens would be left with a move that never ends.
    stick.gameObject().SetActive(false);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"move start", "move end"}));
    input.InjectFingerMove(1, {120, 100});
    input.InjectFingerUp(1);
    Step();
    EXPECT_EQ(rec.lines.size(), 2u);  // the finger stays the stick's until released
}

TEST_F(InputTest, SpaceTapsAtTheLastPointerPosition) {
    // Press and release both arrive before one step, and the tap must still come out.
    Feed(KeyEvent(SDLK_SPACE, true));
    Feed(KeyEvent(SDLK_SPACE, false));
    Step();
    ASSERT_EQ(rec.taps.size(), 1u);
    EXPECT_EQ(rec.taps[0].index, kKeyboardFinger);
    EXPECT_EQ(rec.taps[0].screenPosition, Vector2(400, 300));  // the centre before any pointer
    EXPECT_TRUE(input.GetPointerDown());

    Feed(MouseMotion(200, 100));  // hovering, no button
    Step();
    EXPECT_TRUE(input.fingers().empty());
    Feed(KeyEvent(SDLK_SPACE, true));
    Step();
    EXPECT_TRUE(input.GetKey(Key::Space));
    Feed(KeyEvent(SDLK_SPACE, false));
    Step();
    ASSERT_EQ(rec.taps.size(), 2u);
    EXPECT_EQ(rec.taps[1].screenPosition, Vector2(200, 500));
}

TEST_F(InputTest, EscapeIsBack) {
    Feed(KeyEvent(SDLK_ESCAPE, true));
    Step();
    EXPECT_TRUE(input.backPressed());
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"back"}));
    // The key has not been released, yet back is already over: it holds for the frame of the press
    // only.
    Step();
    EXPECT_FALSE(input.backPressed());
}

TEST_F(InputTest, FingersThatGoDownOverTheUiStayOutOfTheWorld) {
    // The test gets positions with y going up, so this is the top 100 px. Where the finger goes
    // down decides for the whole touch: it then leaves the strip for y = 100, and the world still
    // hears nothing of it.
    input.uiHitTest = [](Vector2 p) { return p.y > 500; };
    input.InjectFingerDown(1, {100, 550});
    input.InjectFingerMove(1, {100, 100});
    input.InjectFingerUp(1);
    Step();
    EXPECT_TRUE(rec.lines.empty());
    EXPECT_FALSE(input.GetPointerDown());
    ASSERT_EQ(input.frameEvents().size(), 3u);  // the UI still sees all of it
    EXPECT_TRUE(input.frameEvents()[0].overUi);
    EXPECT_EQ(input.frameEvents()[1].delta, Vector2(0, -450));

    // The same number pressed again outside the strip is a new touch, and the earlier decision
    // does not stick to it.
    input.InjectFingerDown(1, {100, 100});
    Step();
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"down 1"}));
}

TEST_F(InputTest, StartPointInTheWorldGoesThroughTheCamera) {
    input.screenToWorld = [](Vector2 s, float depth) { return Vector3(s.x / 100, depth, s.y / 100); };
    input.InjectFingerDown(1, {200, 300});
    Step();
    input.InjectFingerMove(1, {500, 500});
    Step();
    const Finger* f = input.FindFinger(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetStartWorldPosition(0.1f), Vector3(2, 0.1f, 3));
    EXPECT_EQ(f->GetWorldPosition(0.1f), Vector3(5, 0.1f, 5));
}

TEST_F(InputTest, DragTranslateFollowsTheFingersAtTheObjectsDepth) {
    // A camera looking down: screen x/y map to world x/z, depth to height below y = 10.
    input.screenToWorld = [](Vector2 s, float depth) { return Vector3(s.x / 100, 10 - depth, s.y / 100); };
    // Has to be the exact inverse of the function above, since the drag goes from world to screen
    // and back. The object at (1, 2, 1) lies at pixel (100, 100) with depth 8.
    input.worldToScreen = [](Vector3 w) { return Vector3(w.x * 100, w.z * 100, 10 - w.y); };
    auto& obj = GameObject::Create("needle");
    obj.transform().SetPosition({1, 2, 1});
    obj.AddComponent<DragTranslate>();
    // The finger goes down well away from the object, which must not jump to it: only movement
    // counts. The move of (50, -100) px takes the object's pixel to (150, 0), which at depth 8 is
    // (1.5, 2, 0).
    input.InjectFingerDown(1, {400, 300});
    Step();
    EXPECT_EQ(obj.transform().position(), Vector3(1, 2, 1));
    input.InjectFingerMove(1, {450, 200});
    Step();
    Vector3 p = obj.transform().position();
    EXPECT_NEAR(p.x, 1.5f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
}

TEST_F(InputTest, WindowResizeChangesTheFlip) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For this event SDL puts the new width in data1 and the height in data2. With the old height
    // of 600, the press below would land at y = 580 instead of 1900.
    e.window.data1 = 1080;
    e.window.data2 = 1920;
    Feed(e);
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    Step();
    ASSERT_EQ(rec.downs.size(), 1u);
    EXPECT_EQ(rec.downs[0].screenPosition, Vector2(10, 1900));
}

}  // namespace
