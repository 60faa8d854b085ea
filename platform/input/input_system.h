#pragma once
// Turns the window's events (or injected ones) into finger, gesture, key and joystick
// notifications at the start of each frame. Both sources go through one queue: the window
// loop hands SDL events to HandleSdlEvent, tests and bots call the Inject functions, and
// OnInput drains the queue in order.
//
// World notifications (down, up, tap, swipe, gesture, GetPointerDown) leave out fingers that
// went down over the UI (the UI claims those for its buttons) and fingers that drive an
// on-screen joystick.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/signal.h"
#include "platform/input/finger.h"
#include "platform/input/input_tap.h"
#include "platform/input/key.h"

namespace ko {

class Joystick;

// One finger event of this frame, in the order it happened; the UI reads these.
struct PointerEvent {
    enum class Phase : uint8_t { Down = 0, Move = 1, Up = 2 };
    Phase phase = Phase::Down;
    int finger = kMouseFinger;
    Vector2 position;
    Vector2 delta;  // Move: since the previous position
    bool overUi = false;
};

class InputSystem : public EngineSystem {
public:
    InputSystem();

    // --- sources ---
    // An SDL_Event* from the window loop; other event types are ignored.
    void HandleSdlEvent(const void* sdlEvent);
    void InjectFingerDown(int finger, Vector2 screen);
    void InjectFingerMove(int finger, Vector2 screen);
    void InjectFingerUp(int finger);
    void InjectFingerUp(int finger, Vector2 screen);
    void InjectKey(Key key, bool down);
    void InjectText(std::string utf8);

    // The screen the events come from (SDL's y-down coordinates are flipped against it).
    // The window loop sets it; window resize events update it.
    void SetScreenSize(int width, int height);
    // Where that screen lies in the window when the window is larger (a letterboxed portrait
    // picture): the origin's offset from the window's bottom-left corner and the window's
    // size. Window events are moved into the screen's coordinates; a window resize then
    // leaves the size to whoever set the area.
    void SetWindowArea(int originX, int originY, int windowWidth, int windowHeight);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // --- notifications ---
    Signal<const Finger&> onFingerDown;
    Signal<const Finger&> onFingerUp;
    // Released within tapMaxSeconds, having moved less than swipeThreshold.
    Signal<const Finger&> onFingerTap;
    // Released after moving more than swipeThreshold from where it went down.
    Signal<const Finger&> onFingerSwipe;
    // Every frame while at least one world finger touches.
    Signal<const Gesture&> onGesture;
    // Escape (or the phone's back button).
    Signal<> onBack;

    float swipeThreshold = 50.0f;  // pixels
    float tapMaxSeconds = 0.5f;

    // --- state after this frame's OnInput ---
    // Every touching finger, the UI's and the joystick's too, in the order they went down.
    const std::vector<Finger>& fingers() const { return fingers_; }
    const Finger* FindFinger(int index) const;
    // This frame's world gesture (empty when no world finger touches).
    const Gesture& gesture() const { return gesture_; }
    const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }
    // A world finger went down this frame (a tap on a button does not count).
    bool GetPointerDown() const { return worldPressed_; }
    bool backPressed() const { return backPressed_; }
    // Where a pointer was last seen (the screen centre before any).
    Vector2 lastPointerPosition() const { return lastPointer_; }

    bool GetKey(Key key) const { return keyHeld_[Index(key)]; }
    bool GetKeyDown(Key key) const { return keyPressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return keyReleased_[Index(key)]; }
    // Text typed this frame (UTF-8).
    const std::string& typedText() const { return typedText_; }
    // Arrow keys and WASD as a vector of length at most 1.
    Vector2 keyboardAxes() const;

    // The named joystick axis (-1..1): from the first enabled joystick with that axis, else
    // the keys for "HorizontalMove" and "VerticalMove", else 0.
    float GetAxis(std::string_view name) const;

    // --- the camera, for world positions ---
    // Filled by whoever owns the main camera; without it screen points map to (x, y, depth).
    std::function<Vector3(Vector2 screen, float depth)> screenToWorld;
    std::function<Vector3(Vector3 world)> worldToScreen;  // z: depth in front of the camera
    Vector3 ScreenToWorld(Vector2 screen, float depth) const;
    Vector3 WorldToScreen(Vector3 world) const;

    // --- the UI ---
    // Answers whether a screen point is over a UI element that takes pointers.
    std::function<bool(Vector2 screen)> uiHitTest;
    bool IsOverUi(Vector2 screen) const { return uiHitTest && uiHitTest(screen); }

    // Joysticks register while enabled.
    void AddJoystick(Joystick& joystick);
    void RemoveJoystick(Joystick& joystick);

    // Sees (and may replace) each frame's events before they are handled; nullptr for none.
    void SetTap(InputTap* tap) { tap_ = tap; }

    void OnInput() override;

private:
    using RawEvent = InputEvent;
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    void Process(const RawEvent& e);
    void FingerDown(int index, Vector2 pos);
    void FingerMove(int index, Vector2 pos);
    void FingerUp(int index, const Vector2* pos);
    void KeyChange(Key key, bool down);
    Finger* Find(int index);
    Joystick* JoystickOf(int finger) const;
    int TouchIndex(long long sdlFingerId, bool create);
    void ReleaseTouchIndex(long long sdlFingerId);

    std::vector<RawEvent> queue_;
    InputTap* tap_ = nullptr;
    std::vector<Finger> fingers_;
    std::vector<PointerEvent> frameEvents_;
    Gesture gesture_;
    std::vector<Joystick*> joysticks_;
    std::map<int, Joystick*> joystickFingers_;
    std::map<long long, int> touchIds_;  // SDL finger id -> our finger index
    std::array<bool, kKeyCount> keyHeld_{};
    std::array<bool, kKeyCount> keyPressed_{};
    std::array<bool, kKeyCount> keyReleased_{};
    std::string typedText_;
    Vector2 lastPointer_;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    int areaX_ = 0, areaY_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;  // 0: the window is the screen
    bool worldPressed_ = false;
    bool backPressed_ = false;
    bool padsStarted_ = false;  // the game pads' events are switched on with the window
    mutable bool warnedNoCamera_ = false;
};

}  // namespace ko
