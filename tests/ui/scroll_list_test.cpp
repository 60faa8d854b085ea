/*
 * Checks a scrolling list that keeps row objects just for the items in view and reuses them as it
 * moves. Setting the item count or scrolling decides which indices are visible; a row gets its
 * content from `bindRow` when it takes on a new item. The fixture counts the rows created in
 * `made` and logs each bound index in `binds`, so the tests can tell reuse from new work.
 */
#include <map>
#include <vector>

#include "platform/ui/scroll_list.h"
#include "ui_fixture.h"

using namespace ko;

namespace {

// A list 450 units tall of rows 100 units tall, centred on the reference screen
// (y 735..1185); each row has a text that shows its item.
class ScrollListTest : public UiTest {
protected:
    ScrollListTest() {
        auto& rt = MakeBox(MakeCanvas(), {0.5f, 0.5f}, {0, 0}, {600, 450}, "list");
        rt.gameObject().AddComponent<Image>().color = Color(0, 0, 0, 0.5f);
        list = &rt.gameObject().AddComponent<ScrollList>();
        list->rowHeight = 100;
        list->rowTemplate = ObjectTemplate("row", [this](Transform* parent) -> GameObject& {
            ++made;
            auto& row = GameObject::Create("row", parent);
            row.AddComponent<RectTransform>();
            row.AddComponent<Text>();
            return row;
        });
        list->bindRow = [this](GameObject& row, int index) {
            binds.push_back(index);
            row.GetComponent<Text>()->text = "item " + std::to_string(index);
        };
    }

    // Leaves out a visible row whose text belongs to another item, so a result equal to
    // visibleIndices() means that no reused row shows stale content.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int i : list->visibleIndices())
            if (list->RowForIndex(i)->GetComponent<Text>()->text == "item " + std::to_string(i))
                out.push_back(i);
        return out;
    }

    ScrollList* list = nullptr;
    int made = 0;
    std::vector<int> binds;
};

TEST_F(ScrollListTest, OnlyRowsInViewExistAndAreBound) {
    list->SetItemCount(100);
    // The view is 450 tall, so row 4, at 400..500, is half visible and still needs an object.
    EXPECT_EQ(list->visibleIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(binds, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Shown(), list->visibleIndices());
    EXPECT_EQ(made, 5);
    ExpectRect(list->RowForIndex(1)->GetComponent<RectTransform>()->screenRect(), 240, 985, 600, 100);

    binds.clear();
    // The view now covers 250..700 of the content. Rows 0 and 1 have left it, and their objects
    // can serve items 5 and 6.
    list->ScrollBy(250);  // rows 2..6 in view
    EXPECT_EQ(list->visibleIndices(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(binds, (std::vector<int>{5, 6}));  // the others keep their binding
    EXPECT_EQ(Shown(), list->visibleIndices());
    EXPECT_LE(list->rowObjectCount(), 6);
    EXPECT_EQ(made, list->rowObjectCount());

    list->SetScrollOffset(1e6f);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100 * 100 - 450);
    EXPECT_EQ(list->visibleIndices().back(), 99);
    EXPECT_LE(made, 6);
}

TEST_F(ScrollListTest, FewerItemsAndRefillsRebind) {
    list->SetItemCount(100);
    list->ScrollBy(500);
    list->SetItemCount(3);  // the offset comes back into range
    // Three rows are 300 tall, less than the view, so zero is the only valid offset.
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(list->visibleIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));

    binds.clear();
    list->RefillCells();
    EXPECT_EQ(binds, (std::vector<int>{0, 1, 2}));
    list->SetItemCount(0);
    EXPECT_TRUE(list->visibleIndices().empty());
}

TEST_F(ScrollListTest, ADragScrollsTheListAndItsRowsStayInsideIt) {
    list->SetItemCount(20);
    input.InjectFingerDown(1, {540, 900});
    engine.StepFrames(1);
    input.InjectFingerMove(1, {540, 1000});  // up 100 px: towards later items
    engine.StepFrames(1);
    input.InjectFingerMove(1, {540, 1150});
    input.InjectFingerUp(1);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 250);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6}));

    // Rows are clipped to the list: nothing drawn above or below it.
    Rect drawn = VertexBounds(Draw());
    EXPECT_GE(drawn.y, 735 - 0.01f);
    EXPECT_LE(drawn.y + drawn.height, 1185 + 0.01f);

    // On a half-size screen a finger moves half the pixels for the same distance.
    input.SetScreenSize(540, 960);
    input.InjectFingerDown(1, {270, 480});
    input.InjectFingerMove(1, {270, 430});
    input.InjectFingerUp(1);
    engine.StepFrames(1);
    // The finger moved down 50 px, which is 100 units at scale 0.5: 250 - 100 = 150.
    EXPECT_FLOAT_EQ(list->scrollOffset(), 150);
}

TEST_F(ScrollListTest, ADragThatStartsOnARowButtonDoesNotClickIt) {
    int clicks = 0;
    list->bindRow = [&](GameObject& row, int) {
        // Rows are bound again when they are reused; without this check a row would get a second
        // button and another click handler.
        if (!row.GetComponent<Button>()) {
            row.AddComponent<Image>();
            row.AddComponent<Button>().onClick.Connect([&] { ++clicks; });
        }
    };
    list->SetItemCount(20);
    Tap({540, 1100});
    EXPECT_EQ(clicks, 1);
    input.InjectFingerDown(1, {540, 1100});
    engine.StepFrames(1);
    input.InjectFingerMove(1, {540, 1130});
    input.InjectFingerUp(1);
    engine.StepFrames(1);
    // Row 0 moved up 30 units along with the finger, so the release is still over the same button.
    // Only the distance dragged tells this from a tap.
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 30);
}

}  // namespace
