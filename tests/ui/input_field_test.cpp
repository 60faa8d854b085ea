/*
 * Drives an on-screen input field with injected taps, text and keys, then checks its text, its
 * focus and its end-of-edit event. The fixture builds one field with a text and a placeholder,
 * plus a separate image further down to press outside it. After injecting input the tests step the
 * engine or use Tap before they look at the result.
 */
#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "ui_fixture.h"

using namespace ko;

namespace {

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        auto& canvas = MakeCanvas();
        Image& box = MakeImage(canvas, {0, 0}, {600, 100}, "field");
        field = &box.gameObject().AddComponent<InputField>();
        auto& shown =
            MakeBox(box.gameObject(), {0.5f, 0.5f}, {}, {600, 100}).gameObject().AddComponent<Text>();
        auto& hint =
            MakeBox(box.gameObject(), {0.5f, 0.5f}, {}, {600, 100}).gameObject().AddComponent<Text>();
        hint.text = "Say something";
        field->textComponent = &shown;
        field->placeholder = &hint;
        // One entry per finished edit, so comparing the whole vector also catches an event that
        // fires twice.
        field->onEndEdit.Connect([this](const std::string& s) { ended.push_back(s); });
        // Its centre is at y 960 - 500 = 460, the point the second test taps.
        MakeImage(canvas, {0, -500}, {200, 200}, "elsewhere");
        engine.StepFrames(1);
    }
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsReturnEnds) {
    EXPECT_TRUE(field->placeholder->enabled());
    Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    input.InjectText("héllo");
    input.InjectText(" 世界");
    engine.StepFrames(1);
    EXPECT_EQ(field->text(), "héllo 世界");
    EXPECT_EQ(field->textComponent->text, "héllo 世界");
    EXPECT_FALSE(field->placeholder->enabled());

    // 界 takes three bytes in UTF-8; removing just the last byte would leave broken text behind.
    input.InjectKey(Key::Backspace, true);
    input.InjectKey(Key::Backspace, false);
    engine.StepFrames(1);
    EXPECT_EQ(field->text(), "héllo 世");  // a whole character goes
    input.InjectKey(Key::Return, true);
    engine.StepFrames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"héllo 世"}));
    input.InjectText("more");
    engine.StepFrames(1);
    EXPECT_EQ(field->text(), "héllo 世");  // not focused: typing goes nowhere
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndTheLimitHolds) {
    field->characterLimit = 4;
    Tap({540, 960});
    input.InjectText("abcdef");
    engine.StepFrames(1);
    EXPECT_EQ(field->text(), "abcd");
    Tap({540, 460});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abcd"}));
}

}  // namespace
