/*
 * Tweens the widgets of a small panel and checks what they hold after some time: alpha, fill
 * amount, anchored position and typed text. UiTweenTest builds the widgets once per test on top of
 * the tween fixture. The numeric tests look at the half way point and the end, while the typing
 * tests step frame by frame and record each change of the label. One test also checks that a
 * widget's tweens end with the widget.
 */
#include <string>
#include <vector>

#include "platform/tween/text_typing.h"
#include "platform/tween/ui_tweens.h"
#include "tween_fixture.h"

using namespace ko;

namespace {

class UiTweenTest : public TweenTest {
protected:
    // Members are built in the order they are declared, so the panel has to come before the
    // widgets that are added to it or made under it. The engine is in the base class and exists by
    // then.
    GameObject& panel = GameObject::Create("panel");
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    RectTransform& rect = panel.AddComponent<RectTransform>();
    Image& image = GameObject::Create("bar", &panel.transform()).AddComponent<Image>();
    Text& label = GameObject::Create("label", &panel.transform()).AddComponent<Text>();

    // Every text the label shows while `seconds` pass, in order, without repeats.
    std::vector<std::string> Shown(float seconds) {
        std::vector<std::string> seen;
        // Adding 0.5 rounds to the nearest frame count, so a product just under 60 still gives 60
        // frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            engine.StepFrames(1);
            if (seen.empty() || seen.back() != label.text) seen.push_back(label.text);
        }
        return seen;
    }
};

TEST_F(UiTweenTest, FadesFillAndAnchoredPosition) {
    image.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    label.color = Color(1, 1, 1, 0);
    image.SetFillAmount(0.0f);
    rect.anchoredPosition = {0, 0};
    tween::Fade(group, 0.0f, 1.0f).SetEase(Ease::OutQuad);
    tween::Fade(image, 0.5f, 1.0f);
    tween::Fade(label, 1.0f, 1.0f);
    tween::Fill(image, 1.0f, 1.0f).SetEase(Ease::InQuad);
    tween::AnchorPos(rect, {100, -50}, 1.0f);
    Seconds(0.5f);
    // OutQuad is at 0.75 half way through, so the alpha has dropped from 1 to 0.25.
    EXPECT_NEAR(group.alpha, 0.25f, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(label.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(image.fillAmount(), 0.25f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y, -25.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(image.color, Color(0.2f, 0.4f, 0.6f, 0.5f));  // only the alpha changes
    EXPECT_FLOAT_EQ(label.color.a, 1.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(rect.anchoredPosition, Vector2(100, -50));
    EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(UiTweenTest, WidgetTweensEndWithTheirWidgetAndWithTheirObject) {
    int calls = 0;
    tween::Fade(image, 0.0f, 1.0f).OnComplete([&] { ++calls; });
    tween::Fill(image, 0.0f, 1.0f).OnComplete([&] { ++calls; });
    Tween fade = tween::Fade(group, 0.0f, 1.0f);
    // Looping keeps this tween alive past its one second, so the checks after 1.5 s can still find
    // it running.
    Tween typing = tween::TypeText(label, "hello", 1.0f).SetLoops(-1);
    Seconds(0.5f);
    // Destroys the component and not its object. The fade and the fill both target the image, so
    // both end without a completion.
    GameObject::Destroy(image);
    Seconds(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fade.IsActive());  // completed
    EXPECT_TRUE(typing.IsActive());
    EXPECT_EQ(tween::KillTweensOf(panel), 0);  // the label's object is a child, not the panel
    EXPECT_EQ(tween::KillTweensOf(label.gameObject()), 1);
    EXPECT_FALSE(typing.IsActive());
}

struct TypingCase {
    const char* name;
    std::string full;
    bool rich;
    std::vector<std::string> shown;
};

TEST_F(UiTweenTest, TypesWholeCharactersOneByOne) {
    // Each list starts with the empty text that replaces the old one. Tags take no step of their
    // own: an opening tag appears with the next character and a closing tag with the one before
    // it. Bytes that don't form a whole UTF-8 sequence count one by one, so the cut sequence takes
    // two steps after the "a". The literals with \xFF are split because a following b would be
    // read as part of the hex escape.
    const TypingCase cases[] = {
        {"ascii", "Hi!", true, {"", "H", "Hi", "Hi!"}},
        {"cyrillic", "Да!", true, {"", "Д", "Да", "Да!"}},
        {"chinese and emoji", "你好🙂", true, {"", "你", "你好", "你好🙂"}},
        {"markup", "<b>Go</b>", true, {"", "<b>G", "<b>Go</b>"}},
        {"markup taken literally", "<b>", false, {"", "<", "<b", "<b>"}},
        {"broken byte",
         "a\xFF"
         "b",
         true,
         {"", "a", "a\xFF",
          "a\xFF"
          "b"}},
        {"cut sequence", "a\xE4\xBD", true, {"", "a", "a\xE4", "a\xE4\xBD"}},
    };
    for (const auto& c : cases) {
        label.text = "old";
        label.richText = c.rich;
        bool done = false;
        tween::TypeText(label, c.full, 1.0f).OnComplete([&] { done = true; });
        // The old text goes on the first frame.
        EXPECT_EQ(Shown(1.0f), c.shown) << c.name;
        EXPECT_TRUE(done) << c.name;
    }
}

TEST_F(UiTweenTest, EndlessDotsShowEachStateForAQuarterOfTheCycle) {
    tween::TypeText(label, "...", 1.0f).SetLoops(-1);
    std::vector<std::string> states;
    std::vector<int> frames;
    // Frame 120 would already start the third cycle with an empty label, so the loop stops one
    // frame before it.
    for (int frame = 0; frame < 119; ++frame) {  // two cycles
        engine.StepFrames(1);
        if (states.empty() || states.back() != label.text) {
            states.push_back(label.text);
            frames.push_back(0);
        }
        ++frames.back();
    }
    EXPECT_EQ(states, (std::vector<std::string>{"", ".", "..", "...", "", ".", "..", "..."}));
    // Three dots have four states, counting the empty one, and 60 frames shared by four are 15.
    // The first state may be a frame short because counting starts at frame 1. The last is left
    // out because the loop stops while it is showing.
    for (size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_NEAR(frames[i], 15, 1) << "state " << i;
}

}  // namespace
