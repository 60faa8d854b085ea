/*
 * Taps, presses and keys are injected into the input, the engine is stepped, and the tests check
 * which button answered. MakeButton makes a button that logs its label, and the fixture logs
 * "world" for presses the UI lets through, so the one list `clicks` shows who received a tap and
 * in what order. Injected and queued input takes effect when a frame is stepped.
 */
#include <string>
#include <vector>

#include "platform/ui/ui_testing.h"
#include "ui_fixture.h"

using namespace ko;

namespace {

class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        // Stands for game code that listens to raw touches. An entry here means that no widget
        // took the press.
        input.onFingerDown.Connect([this](const Finger&) { clicks.push_back("world"); });
    }

    Button& MakeButton(GameObject& parent, const std::string& label, Vector2 position, Vector2 size) {
        Image& image = MakeImage(parent, position, size, label.c_str());
        auto& button = image.gameObject().AddComponent<Button>();
        // The label is captured by value because the parameter may refer to a temporary string
        // that is gone after this call.
        button.onClick.Connect([this, label] { clicks.push_back(label); });
        auto& text = MakeBox(image.gameObject(), {0.5f, 0.5f}, {}, size).gameObject().AddComponent<Text>();
        text.text = label;
        return button;
    }

    std::vector<std::string> clicks;
};

TEST_F(ButtonTest, TheTopmostButtonTakesTheClickAndTheWorldNeverSeesIt) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "under", {0, 0}, {400, 400});
    MakeButton(canvas, "over", {100, 0}, {400, 400});  // later sibling: drawn on top
    // The screen's centre is x 540, so "under" spans 340 to 740 and "over" 440 to 840. x 400 hits
    // just the first, and x 600 lies in both.
    Tap({400, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
    Tap({600, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under", "over"}));
    // A press taken by the UI is hidden from polling as well, not just from the finger signal.
    EXPECT_FALSE(input.GetPointerDown());
    Tap({100, 100});  // nothing there
    EXPECT_EQ(clicks.back(), "world");

    // A canvas with a higher sorting order is above, whenever it was made.
    auto& popup = MakeCanvas(10);
    MakeButton(popup, "popup", {0, 0}, {1080, 1920});
    Tap({600, 960});
    EXPECT_EQ(clicks.back(), "popup");

    // Not blocking raycasts lets pointers through to what lies below.
    popup.AddComponent<CanvasGroup>().blocksRaycasts = false;
    // The popup fills the whole screen, so without the group this tap would go to it again.
    Tap({600, 960});
    EXPECT_EQ(clicks.back(), "over");
    EXPECT_EQ(ui.Raycast({600, 960})->gameObject().name, "over");
}

TEST_F(ButtonTest, AnInactiveOrNonInteractableButtonStillCoversWhatIsBelow) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "under", {0, 0}, {400, 400});
    Button& over = MakeButton(canvas, "over", {0, 0}, {400, 400});
    over.interactable = false;
    Tap({540, 960});
    EXPECT_TRUE(clicks.empty());  // covered, and the world is not touched either
    // A click made from code is refused too, and the result tells the caller.
    EXPECT_FALSE(over.Click());

    over.interactable = true;
    auto& group = over.gameObject().AddComponent<CanvasGroup>();
    // The button itself is interactable again, so the group alone has to stop the click.
    group.interactable = false;
    Tap({540, 960});
    EXPECT_TRUE(clicks.empty());

    // Unlike a button that isn't interactable, a deactivated one covers nothing, and the tap gets
    // through to "under".
    over.gameObject().SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
}

TEST_F(ButtonTest, ReleasingOffTheButtonDoesNotClick) {
    auto& canvas = MakeCanvas();
    Button& b = MakeButton(canvas, "ok", {0, 0}, {200, 200});
    input.InjectFingerDown(1, {540, 960});
    engine.StepFrames(1);
    EXPECT_TRUE(b.isPressed());
    // The button spans x 440 to 640 and y 860 to 1060, so the finger is outside it when it lifts.
    // The move and the release are handled in one frame, in this order.
    input.InjectFingerMove(1, {900, 300});
    input.InjectFingerUp(1);
    engine.StepFrames(1);
    EXPECT_FALSE(b.isPressed());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, APressedButtonDrawsTintedAndSmaller) {
    auto& canvas = MakeCanvas();
    Button& b = MakeButton(canvas, "ok", {0, 0}, {200, 200});
    // On a white image the tint shows unchanged, so the drawn colour can be compared with
    // pressedColor directly.
    b.GetComponent<Image>()->color = Color(1, 1, 1, 1);
    // The first four vertices are the button's own quad; those of its label come later and would
    // disturb the bounds.
    Rect idle = VertexBounds(Draw(), 0, 4);
    input.InjectFingerDown(1, {540, 960});
    engine.StepFrames(1);
    UiDrawList pressed = Draw();
    Rect small = VertexBounds(pressed, 0, 4);
    EXPECT_NEAR(small.width, idle.width * b.pressedScale, 0.01f);
    // The centre stays in place, so the button shrinks towards its middle and not towards a
    // corner.
    EXPECT_NEAR(small.center().x, idle.center().x, 0.01f);
    EXPECT_EQ(pressed.vertices[0].color, b.pressedColor);
    input.InjectFingerUp(1);
    engine.StepFrames(1);
    EXPECT_EQ(Draw().vertices[0].color, Color::white());
}

TEST_F(ButtonTest, SpaceTapsTheButtonUnderTheLastPointer) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "ok", {0, 0}, {200, 200});
    // No finger goes down here. The move just sets the position that the space key will tap.
    input.InjectFingerMove(0, {540, 960});  // the mouse hovering
    input.InjectKey(Key::Space, true);
    input.InjectKey(Key::Space, false);
    engine.StepFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

TEST_F(ButtonTest, HelpersFindButtonsByLabelAndTapThem) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "Home", {-300, 0}, {200, 100});
    Button& next = MakeButton(canvas, "Next", {300, 0}, {200, 100});
    // The search has to match the text as displayed, without its tags.
    next.gameObject().GetComponentInChildren<Text>()->text = "<b>Next</b>";
    EXPECT_EQ(ui::FindButtonByLabel("Next"), &next);
    EXPECT_EQ(ui::FindButtonByLabel("Missing"), nullptr);
    // The tap is just queued here; the click comes with the next frame.
    ui::QueueTap(ui::ScreenCenter(next));
    engine.StepFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Next"}));
    EXPECT_EQ(ui::FindTextContaining("Hom")->displayedText(), "Home");
}

}  // namespace
