/*
 * Walks the widget trees of the root canvases, both to write the draw list and to answer hit
 * tests, and turns finger events into presses, clicks, drags and text edits. Both walks go from
 * parent to child in canvas order and hand the frame and clip down, so the widget drawn last is
 * the one hit. A press that hits something leaves a Pointer record with the widgets found there,
 * and the finger's moves and release act on that record. Canvases, records and the focused field
 * last between frames.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <optional>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick_view.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/window_text_input.h"

namespace ko {

namespace {

// No overlap gives a rectangle of zero size, not an absent clip, which would mean no limit. Spans
// 0 to 10 and 20 to 30 give x0 = 20 and a width of max(0, 10 - 20) = 0.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& r) {
    if (!clip) return r;
    float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    float x1 = std::min(clip->x + clip->width, r.x + r.width),
          y1 = std::min(clip->y + clip->height, r.y + r.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The frame of a node in a walk down from its canvas; a pressed button shrinks its subtree.
UiFrame NodeFrame(const GameObject& obj, const UiFrame& parent, const Canvas* root, int w, int h) {
    // Only the object a walk starts from comes with a root; the nodes below pass nullptr and are
    // placed from their parent's frame.
    UiFrame f = root ? root->RootFrame(w, h) : ChildFrame(parent, obj);
    if (const Button* b = obj.GetComponent<Button>(); b && b->isPressed() && b->pressedScale != 1.0f)
        f.toScreen = f.toScreen * Affine2D::Scale({b->pressedScale, b->pressedScale});
    return f;
}

// The search begins at the object itself. A disabled component does not end it; the next ancestor
// is tried.
template <typename T>
T* FindUp(const GameObject& from) {
    for (const Transform* t = &from.transform(); t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>(); c && c->enabled()) return c;
    return nullptr;
}

struct DrawWalk {
    UiDrawContext& ctx;
    int w, h;

    // Alpha and clip are passed by value, so what one branch changes does not leak into its
    // siblings.
    void Visit(GameObject& obj, const UiFrame& parent, const Canvas* root, float alpha,
               std::optional<Rect> clip) {
        if (!obj.activeSelf()) return;
        UiFrame frame = NodeFrame(obj, parent, root, w, h);
        for (const CanvasGroup* g : obj.GetComponents<CanvasGroup>())
            if (g->enabled()) alpha *= mathf::Clamp01(g->alpha);
        // The children can be skipped too: alpha is only ever multiplied by values up to 1, so
        // nothing below could become visible again.
        if (alpha <= 0.0f) return;
        const Button* button = obj.GetComponent<Button>();
        // Set afresh for each node, because a subtree visited before may have left a narrower clip
        // in the shared mesh.
        ctx.mesh.SetClip(clip);
        for (Graphic* g : obj.GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            // The button tints just the graphic it names; others on the same object stay white and
            // take only the group alpha.
            Color tint = button && button->tintedGraphic() == g ? button->currentTint() : Color::white();
            tint.a *= alpha;
            g->Populate(ctx, frame, tint);
        }
        // The clip narrows after this node's own graphics are written, so a mask cuts its children
        // but not itself. A rotated mask cuts along its bounding box.
        if (const RectMask* m = obj.GetComponent<RectMask>(); m && m->enabled())
            clip = Intersect(clip, frame.ScreenBounds());
        for (Transform* child : obj.transform().children())
            Visit(child->gameObject(), frame, nullptr, alpha, clip);
    }
};

// Has to keep the same order, frames and clips as DrawWalk, or a touch would land on something
// other than what is seen there.
struct HitWalk {
    Vector2 point;
    int w, h;
    Graphic* best = nullptr;

    void Visit(GameObject& obj, const UiFrame& parent, const Canvas* root, std::optional<Rect> clip) {
        if (!obj.activeSelf()) return;
        // One such group takes its whole subtree out of hit tests. Group alpha is not looked at,
        // so a faded group still catches fingers while blocksRaycasts is set.
        for (const CanvasGroup* g : obj.GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return;
        UiFrame frame = NodeFrame(obj, parent, root, w, h);
        if (!clip || clip->Contains(point)) {
            for (Graphic* g : obj.GetComponents<Graphic>())
                if (g->enabled() && g->raycastTarget && frame.ContainsScreenPoint(point))
                    best = g;  // later is on top
        }
        if (const RectMask* m = obj.GetComponent<RectMask>(); m && m->enabled())
            clip = Intersect(clip, frame.ScreenBounds());
        for (Transform* child : obj.transform().children()) Visit(child->gameObject(), frame, nullptr, clip);
    }
};

}  // namespace

// The hit test and the draw source both capture this, which is why the destructor has to take them
// back.
UiSystem::UiSystem() : input_(&Engine::Current().GetSystem<InputSystem>()) {
    // A finger on the joystick's own images goes on to the joystick.
    input_->uiHitTest = [this](Vector2 p) {
        Graphic* hit = Raycast(p);
        return hit && !FindUp<JoystickView>(hit->gameObject());
    };
    // These mappings capture nothing of this system, so they may outlive it. The camera is looked
    // up at each call; without one the coordinates pass through unchanged.
    if (!input_->screenToWorld) {
        input_->screenToWorld = [](Vector2 s, float depth) {
            Camera* cam = Camera::main();
            return cam ? cam->ScreenToWorldPoint(s, depth) : Vector3(s.x, s.y, depth);
        };
        input_->worldToScreen = [](Vector3 world) {
            Camera* cam = Camera::main();
            return cam ? cam->WorldToScreenPoint(world) : world;
        };
    }
    Engine::Current().GetSystem<RenderSystem>().SetUiSource(DrawSource());
    roundedRect_ = MakeRoundedRectSprite(24);
    circle_ = MakeCircleSprite(128);
    Resources::Register<Sprite>(kRoundedRectSpritePath, roundedRect_);
    Resources::Register<Sprite>(kCircleSpritePath, circle_);
}

UiSystem::~UiSystem() {
    // The input and render systems were made first, so they are still there.
    input_->uiHitTest = nullptr;
    if (auto* render = Engine::Current().FindSystem<RenderSystem>()) render->SetUiSource({});
    // Ends the window's text input if an edit was still running; onEndEdit is not emitted in this
    // case.
    if (focused_) StopWindowTextInput();
}

Font& UiSystem::font() {
    // Built at first use, unless SetFontFaces has supplied a font by then.
    if (!font_) font_ = std::make_unique<Font>();
    return *font_;
}

void UiSystem::SetFontFaces(FontFaces faces) {
    // The old font is destroyed here, so a reference obtained from font() earlier must not be used
    // afterwards.
    font_ = std::make_unique<Font>(std::move(faces));
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // A canvas listed twice would be drawn and hit-tested twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

std::vector<Canvas*> UiSystem::canvasesInOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        Transform* parent = c->transform().parent();
        // A canvas below another one is left out, because the walk from the outer canvas reaches
        // it as a child.
        if (c->isActiveAndEnabled() && (!parent || !parent->gameObject().GetComponentInParent<Canvas>()))
            roots.push_back(c);
    }
    // The stable sort keeps canvases with equal sortingOrder in the order they were added.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

// --- drawing ----------------------------------------------------------------------------

void UiSystem::BuildDrawList(UiDrawList& out, int width, int height) {
    Font& f = font();
    // Glyphs met for the first time may grow or reset the atlas mid-way, which moves the
    // texture coordinates of glyphs already written; the second pass finds them all in place.
    for (int pass = 0; pass < 2; ++pass) {
        out.Clear();
        // Generation and height are noted before the walk so that the check after it can tell
        // whether the atlas changed meanwhile.
        uint64_t generation = f.atlasGeneration();
        int atlasHeight = f.atlas().texture()->height;
        UiMeshBuilder mesh(out);
        UiDrawContext ctx{mesh, f};
        DrawWalk walk{ctx, width, height};
        for (Canvas* c : canvasesInOrder()) walk.Visit(c->gameObject(), {}, c, 1.0f, std::nullopt);
        // With both unchanged, the coordinates written in this pass still hold. The second pass is
        // kept whatever this check says, so a frame costs at most two walks.
        if (generation == f.atlasGeneration() && atlasHeight == f.atlas().texture()->height) return;
    }
}

UiDrawSource UiSystem::DrawSource() {
    return [this](UiDrawList& out, int width, int height) { BuildDrawList(out, width, height); };
}

Graphic* UiSystem::Raycast(Vector2 screen) {
    HitWalk walk{screen, screenWidth(), screenHeight()};
    for (Canvas* c : canvasesInOrder()) walk.Visit(c->gameObject(), {}, c, std::nullopt);
    return walk.best;
}

// --- pointers ---------------------------------------------------------------------------

InputField* UiSystem::focusedField() const {
    return focused_.get();
}

void UiSystem::Focus(InputField* field) {
    InputField* old = focused_.get();
    // Focusing the field that already has the focus must not end its edit.
    if (old == field) return;
    // Changed before onEndEdit goes out, so a listener that asks for the focused field gets the
    // new one.
    focused_ = field;
    if (old) {
        old->focused_ = false;
        old->onEndEdit.Emit(old->text());
    }
    if (field) {
        field->focused_ = true;
        StartWindowTextInput();
    } else {
        StopWindowTextInput();
    }
}

void UiSystem::OnInput() {
    // With a window, the window decides the screen size.
    if (auto* render = Engine::Current().FindSystem<RenderSystem>(); render && render->hasWindow()) {
        // Comes before the events are handled, because Raycast lays the widgets out for this size.
        input_->SetScreenSize(render->width(), render->height());
        input_->SetWindowArea(render->area().x, render->area().y, render->windowWidth(),
                              render->windowHeight());
    }
    for (const PointerEvent& e : input_->frameEvents()) {
        switch (e.phase) {
            case PointerEvent::Phase::Down:
                PointerDown(e);
                break;
            case PointerEvent::Phase::Move:
                PointerMove(e);
                break;
            case PointerEvent::Phase::Up:
                PointerUp(e);
                break;
        }
    }
    // Keys are handled after the fingers, so a press elsewhere in the same frame keeps the typed
    // text out of the old field. Return comes last, so text typed along with it still goes in.
    if (InputField* field = focused_.get()) {
        if (!input_->typedText().empty()) field->Type(input_->typedText());
        if (input_->GetKeyDown(Key::Backspace)) field->Backspace();
        if (input_->GetKeyDown(Key::Return)) Focus(nullptr);
    }
}

void UiSystem::PointerDown(const PointerEvent& e) {
    // A finger not marked as over the UI counts as a miss, even if a graphic lies under it, as
    // with a joystick's images.
    Graphic* hit = e.overUi ? Raycast(e.position) : nullptr;
    InputField* field = hit ? FindUp<InputField>(hit->gameObject()) : nullptr;
    if (focused_ && focused_.get() != field) Focus(nullptr);  // a press elsewhere ends the edit
    // The return stands after the focus change, so a press on the world ends an edit as well.
    if (!hit) return;
    Pointer p;
    p.down = e.position;
    p.field = field;
    // A press on a button inside a list records both; how far the finger then moves decides which
    // of them gets it.
    p.scroll = FindUp<ScrollList>(hit->gameObject());
    Button* button = FindUp<Button>(hit->gameObject());
    if (button && button->IsInteractable()) {
        button->pressed_ = true;
        p.button = button;
    }
    // Drops an earlier record of the same finger, so that the look-ups in PointerMove and
    // PointerUp find the new one.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [&](const auto& q) { return q.first == e.finger; }),
                    pointers_.end());
    pointers_.emplace_back(e.finger, p);
}

void UiSystem::PointerMove(const PointerEvent& e) {
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(), [&](const auto& q) { return q.first == e.finger; });
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    // The distance is taken from the press, not from the last event, so slow movement adds up. At
    // the default threshold a move of exactly 12 pixels is still a tap.
    if (p.scroll && !p.dragging && Vector2::Distance(e.position, p.down) > dragThreshold) {
        p.dragging = true;
        // The list now has the finger: with button and field cleared, the release can neither
        // click nor focus.
        if (p.button) p.button->pressed_ = false;
        p.button = nullptr;
        p.field = nullptr;
        // The whole way from the press on counts, so the list keeps up with the finger.
        p.scroll->ScrollByScreen(e.position - p.down);
        // Going on would add e.delta, which the distance from the press already contains.
        return;
    }
    if (p.dragging && p.scroll) p.scroll->ScrollByScreen(e.delta);
}

void UiSystem::PointerUp(const PointerEvent& e) {
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(), [&](const auto& q) { return q.first == e.finger; });
    if (it == pointers_.end()) return;
    // Copied because the erase ends the life of the record that the iterator points to. It is gone
    // from the list before Click or ActivateInputField runs.
    Pointer p = it->second;
    pointers_.erase(it);
    if (p.button) p.button->pressed_ = false;  // hit-test the button at its full size
    Graphic* hit = Raycast(e.position);
    // The release must find the same button as the press, directly or through a graphic below it,
    // so sliding off before letting go cancels the click.
    if (Button* button = p.button.get(); button && hit && FindUp<Button>(hit->gameObject()) == button)
        button->Click();
    if (InputField* field = p.field.get(); field && hit && FindUp<InputField>(hit->gameObject()) == field)
        field->ActivateInputField();
}

}  // namespace ko
