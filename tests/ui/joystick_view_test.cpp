/*
 * Checks that fingers on the joystick's images move the stick, that base and knob follow, and that
 * a panel on top blocks them. Joystick events and presses that reach the global finger handler go
 * into one list, `events`, so a single comparison shows both what happened and in which order.
 */
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/joystick_view.h"
#include "ui_fixture.h"

using namespace ko;

namespace {

// A joystick area at the bottom centre (x 340..740, y 100..500) with a base and a knob.
class JoystickViewTest : public UiTest {
protected:
    JoystickViewTest() : canvas(MakeCanvas()) {
        auto& area = MakeBox(canvas, {0.5f, 0}, {0, 100}, {400, 400}, "joystick");
        area.pivot = {0.5f, 0};
        area.gameObject().AddComponent<Image>().color = Color(1, 1, 1, 0);  // catches fingers
        stick = &area.gameObject().AddComponent<Joystick>();
        base = &MakeImage(area.gameObject(), {}, {200, 200}, "base");
        knob = &MakeImage(base->gameObject(), {}, {80, 80}, "knob");
        auto& view = area.gameObject().AddComponent<JoystickView>();
        view.base = base->GetComponent<RectTransform>();
        view.knob = knob->GetComponent<RectTransform>();
        stick->onMoveStart.Connect([this] { events.push_back("start"); });
        stick->onMoveEnd.Connect([this] { events.push_back("end"); });
        // A press that the UI takes must not arrive here: with a finger on the joystick the list
        // has to be just "start", without "world".
        input.onFingerDown.Connect([this](const Finger&) { events.push_back("world"); });
        engine.StepFrames(1);
    }
    // The joystick reports the end of a move as it goes: let it go while `events` still exists.
    ~JoystickViewTest() override { GameObject::Destroy(canvas); }
    GameObject& canvas;
    Joystick* stick = nullptr;
    Image* base = nullptr;
    Image* knob = nullptr;
    std::vector<std::string> events;
};

TEST_F(JoystickViewTest, AFingerOnTheJoystickImagesDrivesTheStickAndTheKnobFollows) {
    input.InjectFingerDown(1, {500, 250});
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(stick->radius, 100, 1e-3f);  // half the base's width
    input.InjectFingerMove(1, {550, 250});
    engine.StepFrames(1);
    // The finger went 50 px right of where it landed and the radius is 100, so the axis reads 50 /
    // 100 = 0.5. The base stays centred on the landing point, x 500.
    EXPECT_NEAR(Input::GetAxis("HorizontalMove"), 0.5f, 1e-4f);
    EXPECT_NEAR(base->GetComponent<RectTransform>()->screenPosition().x, 500, 1e-3f);
    EXPECT_NEAR(knob->GetComponent<RectTransform>()->screenPosition().x, 550, 1e-3f);
    input.InjectFingerUp(1);
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));

    // On a smaller screen the area follows the layout.
    input.SetScreenSize(540, 960);
    engine.StepFrames(1);
    // At half scale the area covers x 170..370 and y 50..250. This point is inside it, but would
    // miss the old area, which began at x 340.
    input.InjectFingerDown(1, {270, 100});
    engine.StepFrames(1);
    EXPECT_TRUE(stick->isMoving());
}

TEST_F(JoystickViewTest, APanelDrawnAboveTheJoystickKeepsFingersFromIt) {
    auto& popup = MakeCanvas(3);
    MakeImage(popup, {}, {1080, 1920}, "result panel");
    // This is the centre of the joystick area, so without the panel the press would start a move.
    input.InjectFingerDown(1, {540, 300});
    engine.StepFrames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(stick->isMoving());
}

}  // namespace
