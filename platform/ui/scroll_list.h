#pragma once
// A vertical list that keeps row objects only for the items in view: rows are made from
// rowTemplate as needed, moved out of view rows are hidden and reused, and bindRow is called
// whenever a row shows a new item index. A finger dragged over the list scrolls it (a drag
// that starts on a button in a row cancels that button's press). The list clips its rows to
// its own rectangle; item 0 sits at the top.
#include <functional>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"

namespace ko {

class ScrollList : public Component {
public:
    ObjectTemplate rowTemplate;
    float rowHeight = 100.0f;  // canvas units
    float spacing = 0.0f;
    std::function<void(GameObject& row, int index)> bindRow;

    int itemCount() const { return itemCount_; }
    // Keeps the scroll position (clamped) and binds rows that come into view.
    void SetItemCount(int count);
    // Scrolls back to item 0 and binds every row in view afresh.
    void RefillCells();

    // Canvas units scrolled down from the top.
    float scrollOffset() const { return offset_; }
    float maxScrollOffset() const;
    void SetScrollOffset(float offset);
    void ScrollBy(float canvasUnits) { SetScrollOffset(offset_ + canvasUnits); }
    // A finger's movement in screen pixels (up scrolls towards later items).
    void ScrollByScreen(Vector2 screenDelta);
    void ScrollToIndex(int index) { SetScrollOffset(static_cast<float>(index) * pitch()); }

    // The row showing `index`, or nullptr when it is out of view.
    GameObject* RowForIndex(int index) const;
    // The item indices in view, top to bottom.
    std::vector<int> visibleIndices() const;
    // Row objects made so far (shown and spare).
    int rowObjectCount() const { return static_cast<int>(rows_.size() + spare_.size()); }

    void Awake() override;
    // Keeps the rows in place as the list scrolls; a run that draws nothing has no need.
    void LateUpdate() override {
        if (!Application::drawsNothing()) UpdateRows(false);
    }

private:
    struct Row {
        Ref<GameObject> object;
        int index;
    };
    float pitch() const { return rowHeight + spacing; }
    float viewHeight() const;
    void UpdateRows(bool rebindAll);
    GameObject* MakeRow();

    std::vector<Row> rows_;
    std::vector<Ref<GameObject>> spare_;
    int itemCount_ = 0;
    float offset_ = 0.0f;
};

}  // namespace ko
