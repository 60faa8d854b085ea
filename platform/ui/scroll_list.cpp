/*
 * Shows a long list with a small pool of row objects. The scroll calls clamp offset_ and run
 * UpdateRows, which finds the items in view, moves other rows to spare_, fills the gaps through
 * MakeRow and places each row. LateUpdate runs the same pass, so a changed view height or row size
 * is picked up without a call. A live row object sits either in rows_ or, hidden, in spare_.
 */
#include "platform/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace ko {

void ScrollList::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    if (!GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
}

float ScrollList::viewHeight() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->rect().height : 0.0f;
}

float ScrollList::maxScrollOffset() const {
    // The last item has no gap after it: 10 rows of 100 with spacing 10 take 10 * 110 - 10 = 1090
    // units, so a view of 600 allows offsets up to 490.
    float content = itemCount_ > 0 ? static_cast<float>(itemCount_) * pitch() - spacing : 0.0f;
    return std::max(0.0f, content - viewHeight());
}

void ScrollList::SetItemCount(int count) {
    itemCount_ = std::max(0, count);
    offset_ = mathf::Clamp(offset_, 0.0f, maxScrollOffset());
    // Rows that stay in view keep their binding; when only the items' data changed, RefillCells is
    // the call that binds them again.
    UpdateRows(false);
}

void ScrollList::RefillCells() {
    offset_ = 0.0f;
    UpdateRows(true);
}

void ScrollList::SetScrollOffset(float offset) {
    offset_ = mathf::Clamp(offset, 0.0f, maxScrollOffset());
    UpdateRows(false);
}

void ScrollList::ScrollByScreen(Vector2 screenDelta) {
    float scale = 1.0f;
    if (auto* canvas = gameObject().GetComponentInParent<Canvas>()) scale = canvas->scaleFactor();
    Vector3 s = transform().lossyScale();
    // A scale near zero is left out to keep the divisor usable, and the absolute value keeps the
    // drag's direction on a mirrored list.
    if (std::fabs(s.y) > kEpsilon) scale *= std::fabs(s.y);
    ScrollBy(screenDelta.y / scale);
}

GameObject* ScrollList::RowForIndex(int index) const {
    for (const Row& r : rows_)
        if (r.index == index) return r.object.get();
    return nullptr;
}

std::vector<int> ScrollList::visibleIndices() const {
    std::vector<int> out;
    for (const Row& r : rows_) out.push_back(r.index);
    // rows_ is in the order rows were added, so scrolling back up puts lower indices last.
    std::sort(out.begin(), out.end());
    return out;
}

GameObject* ScrollList::MakeRow() {
    // A spare entry's object may be gone by now, so dead entries are dropped until a live one
    // turns up.
    while (!spare_.empty()) {
        Ref<GameObject> row = spare_.back();
        spare_.pop_back();
        if (row) {
            row->SetActive(true);
            return row.get();
        }
    }
    GameObject* row = rowTemplate.Instantiate(&transform());
    if (!row) {
        Debug::LogWarning(Format("ui: scroll list '{0}' has no row template", name()));
        return nullptr;
    }
    if (row->transform().parent() != &transform()) row->transform().SetParent(&transform(), false);
    if (!row->GetComponent<RectTransform>()) row->AddComponent<RectTransform>();
    return row;
}

void ScrollList::UpdateRows(bool rebindAll) {
    float p = pitch() > kEpsilon ? pitch() : 1.0f;
    float view = viewHeight();
    int first = 0, last = 0;  // [first, last)
    if (itemCount_ > 0 && view > 0.0f) {
        first = std::max(0, static_cast<int>(std::floor(offset_ / p)));
        // With rowHeight 100 and spacing 10, an offset of 105 gives first = 0, but item 0 ends at
        // 100, so the range starts at item 1.
        if (static_cast<float>(first) * p + rowHeight <= offset_) ++first;  // only its gap is in view
        last = std::min(itemCount_, static_cast<int>(std::ceil((offset_ + view) / p)));
    }

    // Rows whose item left the view (or whose object is gone) become spare.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (!it->object) {
            it = rows_.erase(it);
        } else if (it->index < first || it->index >= last) {
            it->object->SetActive(false);
            spare_.push_back(it->object);
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }

    for (int i = first; i < last; ++i) {
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.index == i; });
        bool fresh = it == rows_.end();
        GameObject* row = fresh ? MakeRow() : it->object.get();
        if (!row) return;
        if (fresh) rows_.push_back({Ref<GameObject>(row), i});
        auto* rt = row->GetComponent<RectTransform>();
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
        rt->pivot = {0.5f, 1.0f};
        rt->sizeDelta = {0.0f, rowHeight};
        // y grows upwards from the view's top edge: at offset 105 with a pitch of 110, item 1 sits
        // at -5, just below the top.
        rt->anchoredPosition = {0.0f, offset_ - static_cast<float>(i) * p};
        // A reused row still carries its former item's contents, so a fresh row is bound even
        // without rebindAll.
        if ((fresh || rebindAll) && bindRow) bindRow(*row, i);
    }
}

}  // namespace ko
