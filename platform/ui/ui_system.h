#pragma once
// The UI's turn in the frame. In the input step it hit-tests this frame's finger events (from
// the InputSystem) against raycast targets, topmost first, and presses, clicks, drags and
// focuses widgets; the InputSystem asks it whether a finger goes down over the UI, so such a
// finger never counts as a touch of the world (a finger on a JoystickView's images goes on to
// its joystick). For drawing it hands the renderer (RenderSystem::SetUiSource) a function
// that calls BuildDrawList with the size the renderer draws at.
//
// Layouts and hit tests use the InputSystem's screen size; while the renderer has a window,
// the window's size is copied there every frame.
//
// It also gives the InputSystem a mapping from screen to world through the main camera,
// unless something else set one first.
#include <memory>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/font.h"

namespace ko {

class Button;
class Canvas;
class Graphic;
class InputField;
class ScrollList;

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    // The screen layouts and hit tests use: the InputSystem's.
    int screenWidth() const { return input_->screenWidth(); }
    int screenHeight() const { return input_->screenHeight(); }

    // Every visible widget of every canvas, in drawing order, for a screen of that size.
    void BuildDrawList(UiDrawList& out, int width, int height);
    UiDrawSource DrawSource();

    // The topmost raycast target under a screen point, or nullptr.
    Graphic* Raycast(Vector2 screen);
    bool IsPointerOverUi(Vector2 screen) { return Raycast(screen) != nullptr; }

    Font& font();
    // Replaces the font (tests use faces that do not exist to see the fallback).
    void SetFontFaces(FontFaces faces);
    const SpritePtr& roundedRectSprite() const { return roundedRect_; }
    const SpritePtr& circleSprite() const { return circle_; }

    InputField* focusedField() const;
    // Ends the edit of the focused field (if another) and focuses `field` (nullptr: none).
    void Focus(InputField* field);

    // Screen pixels a finger moves before a press on a list turns into a drag.
    float dragThreshold = 12.0f;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Root canvases in drawing order.
    std::vector<Canvas*> canvasesInOrder() const;

    void OnInput() override;

private:
    struct Pointer {
        Ref<Button> button;
        Ref<ScrollList> scroll;
        Ref<InputField> field;
        Vector2 down;
        bool dragging = false;
    };
    void PointerDown(const PointerEvent& e);
    void PointerMove(const PointerEvent& e);
    void PointerUp(const PointerEvent& e);

    InputSystem* input_;
    std::unique_ptr<Font> font_;
    SpritePtr roundedRect_;
    SpritePtr circle_;
    std::vector<Canvas*> canvases_;
    std::vector<std::pair<int, Pointer>> pointers_;
    Ref<InputField> focused_;
};

}  // namespace ko
