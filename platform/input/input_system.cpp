/*
 * Collects raw finger, key and text events in a queue and turns them into input state once a
 * frame, in OnInput. On its press a finger is claimed by the GUI, by a joystick or by the world,
 * and it keeps that role until release. Only world fingers raise the down, up, tap and swipe
 * notifications and feed the gesture, though every finger leaves pointer events for the frame.
 * Joysticks are held as plain pointers, so they must be removed before they die.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/input/joystick.h"

namespace ko {

Vector3 Finger::GetStartWorldPosition(float depth) const {
    return Engine::Current().GetSystem<InputSystem>().ScreenToWorld(startScreenPosition, depth);
}

Vector3 Finger::GetWorldPosition(float depth) const {
    return Engine::Current().GetSystem<InputSystem>().ScreenToWorld(screenPosition, depth);
}

InputSystem::InputSystem() {
    lastPointer_ = {screenWidth_ * 0.5f, screenHeight_ * 0.5f};
}

void InputSystem::SetScreenSize(int width, int height) {
    // The centre of the old size marks a pointer that has not moved yet, so this must be read
    // before the size changes. From 800x600 to 1000x800 an untouched pointer goes from (400,300)
    // to (500,400), while one at (10,10) stays.
    bool pointerSeen = lastPointer_ != Vector2(screenWidth_ * 0.5f, screenHeight_ * 0.5f);
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    if (!pointerSeen) lastPointer_ = {screenWidth_ * 0.5f, screenHeight_ * 0.5f};
}

void InputSystem::SetWindowArea(int originX, int originY, int windowWidth, int windowHeight) {
    areaX_ = originX;
    areaY_ = originY;
    windowWidth_ = std::max(0, windowWidth);
    windowHeight_ = std::max(0, windowHeight);
}

// --- sources ----------------------------------------------------------------------------

namespace {
template <typename E, typename K>
E MakeEvent(K kind, int finger = 0, Vector2 pos = {}, bool hasPos = true) {
    E e;
    e.kind = kind;
    e.finger = finger;
    e.pos = pos;
    e.hasPos = hasPos;
    return e;
}
}  // namespace

void InputSystem::InjectFingerDown(int finger, Vector2 screen) {
    queue_.push_back(MakeEvent<RawEvent>(RawEvent::Kind::Down, finger, screen));
}

void InputSystem::InjectFingerMove(int finger, Vector2 screen) {
    queue_.push_back(MakeEvent<RawEvent>(RawEvent::Kind::Move, finger, screen));
}

void InputSystem::InjectFingerUp(int finger) {
    // Without a position the finger is released where it last was.
    queue_.push_back(MakeEvent<RawEvent>(RawEvent::Kind::Up, finger, {}, false));
}

void InputSystem::InjectFingerUp(int finger, Vector2 screen) {
    queue_.push_back(MakeEvent<RawEvent>(RawEvent::Kind::Up, finger, screen));
}

void InputSystem::InjectKey(Key key, bool down) {
    auto e = MakeEvent<RawEvent>(RawEvent::Kind::KeyChange);
    e.key = key;
    e.down = down;
    queue_.push_back(e);
}

void InputSystem::InjectText(std::string utf8) {
    auto e = MakeEvent<RawEvent>(RawEvent::Kind::Text);
    e.text = std::move(utf8);
    queue_.push_back(std::move(e));
}

// --- the frame --------------------------------------------------------------------------

void InputSystem::OnInput() {
    // Must come before the events, so that screenDelta covers all of the frame's moves: from x =
    // 100 through 110 to 125 it is 25.
    for (Finger& f : fingers_) f.lastScreenPosition = f.screenPosition;
    frameEvents_.clear();
    keyPressed_.fill(false);
    keyReleased_.fill(false);
    typedText_.clear();
    worldPressed_ = false;
    backPressed_ = false;

    // Handlers may inject more events; those wait for the next frame.
    std::vector<RawEvent> events;
    events.swap(queue_);
    if (tap_) tap_->OnFrameInput(events);
    for (const RawEvent& e : events) Process(e);

    // Read after the events, so keys that changed in this frame already count.
    Vector2 keys = keyboardAxes();
    // A copy, since SetKeyboard may lead to joysticks being added or removed; one that has gone
    // from the list meanwhile is skipped without being dereferenced.
    std::vector<Joystick*> sticks = joysticks_;
    for (Joystick* j : sticks)
        if (std::find(joysticks_.begin(), joysticks_.end(), j) != joysticks_.end()) j->SetKeyboard(keys);

    // Fingers released in this frame have already left fingers_ and take no part. Without a world
    // finger the gesture stays empty, with no division by zero and no notification.
    gesture_ = {};
    for (const Finger& f : fingers_) {
        if (f.startedOverGui || f.drivesJoystick) continue;
        gesture_.fingers.push_back(f);
        gesture_.meanScreenDelta += f.screenDelta();
        gesture_.meanScreenPosition += f.screenPosition;
    }
    if (!gesture_.fingers.empty()) {
        float n = static_cast<float>(gesture_.fingers.size());
        gesture_.meanScreenDelta = gesture_.meanScreenDelta / n;
        gesture_.meanScreenPosition = gesture_.meanScreenPosition / n;
        onGesture.Emit(gesture_);
    }
}

void InputSystem::Process(const RawEvent& e) {
    switch (e.kind) {
        case RawEvent::Kind::Down:
            FingerDown(e.finger, e.pos);
            break;
        case RawEvent::Kind::Move:
            FingerMove(e.finger, e.pos);
            break;
        case RawEvent::Kind::Up:
            FingerUp(e.finger, e.hasPos ? &e.pos : nullptr);
            break;
        case RawEvent::Kind::KeyChange:
            KeyChange(e.key, e.down);
            break;
        case RawEvent::Kind::Text:
            typedText_ += e.text;
            break;
    }
}

void InputSystem::FingerDown(int index, Vector2 pos) {
    if (Find(index)) {  // a second down without an up: treat it as a move
        FingerMove(index, pos);
        return;
    }
    Finger f;
    f.index = index;
    // All three start equal, so a new finger has no movement until its first move event.
    f.screenPosition = f.startScreenPosition = f.lastScreenPosition = pos;
    f.startTime = Time::unscaledTime();
    lastPointer_ = pos;
    f.startedOverGui = IsOverUi(pos);
    if (!f.startedOverGui) {
        // The last registered joystick is tried first. Its move-start handlers may switch
        // joysticks off, so it is looked up again before the finger is tied to it.
        std::vector<Joystick*> sticks(joysticks_.rbegin(), joysticks_.rend());
        for (Joystick* j : sticks) {
            if (!j->Press(pos)) continue;
            // Set even if the joystick was removed during Press. The finger then drives nothing,
            // but it does not turn into a world finger either.
            f.drivesJoystick = true;
            if (std::find(joysticks_.begin(), joysticks_.end(), j) != joysticks_.end())
                joystickFingers_[index] = j;
            break;
        }
    }
    // Stored before the notification, so handlers can already find the finger. They are handed the
    // local copy, which stays valid if fingers_ changes under them.
    fingers_.push_back(f);
    frameEvents_.push_back({PointerEvent::Phase::Down, index, pos, {}, f.startedOverGui});
    if (!f.startedOverGui && !f.drivesJoystick) {
        worldPressed_ = true;
        onFingerDown.Emit(f);
    }
}

void InputSystem::FingerMove(int index, Vector2 pos) {
    // Kept up to date for a hovering mouse too, because a Space press goes down at this point.
    lastPointer_ = pos;
    Finger* f = Find(index);
    if (!f) return;  // a hovering mouse
    // Measured from the previous event, unlike screenDelta, which spans the whole frame.
    Vector2 delta = pos - f->screenPosition;
    f->screenPosition = pos;
    if (Joystick* j = JoystickOf(index)) j->Drag(pos);
    frameEvents_.push_back({PointerEvent::Phase::Move, index, pos, delta, f->startedOverGui});
}

void InputSystem::FingerUp(int index, const Vector2* pos) {
    // A final position is played as a move first, so the joystick and the swipe distance see it
    // before the release.
    if (pos) FingerMove(index, *pos);
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.index == index; });
    if (it == fingers_.end()) return;
    // Copied because the erase below destroys the stored finger, while the notifications still
    // need its data.
    Finger f = *it;
    f.up = true;
    fingers_.erase(it);
    if (Joystick* j = JoystickOf(index)) j->Release();
    joystickFingers_.erase(index);
    frameEvents_.push_back({PointerEvent::Phase::Up, index, f.screenPosition, {}, f.startedOverGui});
    if (f.startedOverGui || f.drivesJoystick) return;
    onFingerUp.Emit(f);
    // The straight distance from start to end, not the path travelled: a finger that wanders and
    // returns can still be a tap. A short but slow press is neither tap nor swipe.
    float moved = f.swipeScreenDelta().magnitude();
    if (moved > swipeThreshold)
        onFingerSwipe.Emit(f);
    else if (Time::unscaledTime() - f.startTime <= tapMaxSeconds)
        onFingerTap.Emit(f);
}

void InputSystem::KeyChange(Key key, bool down) {
    size_t i = Index(key);
    // The range is checked before keyHeld_ is read. A repeated down or a stray up changes nothing,
    // so held keys do not count as pressed again.
    if (i == 0 || i >= kKeyCount || keyHeld_[i] == down) return;
    // A press and release within one frame leaves the key not held but marks both keyPressed_ and
    // keyReleased_.
    keyHeld_[i] = down;
    (down ? keyPressed_ : keyReleased_)[i] = true;
    // Space passes through the same GUI and joystick checks as a real finger, at the last pointer
    // position.
    if (key == Key::Space) {
        if (down)
            FingerDown(kKeyboardFinger, lastPointer_);
        else
            FingerUp(kKeyboardFinger, nullptr);
    }
    if (key == Key::Escape && down) {
        backPressed_ = true;
        onBack.Emit();
    }
}

// --- queries ----------------------------------------------------------------------------

Finger* InputSystem::Find(int index) {
    // The pointer is into a vector, so it holds only until a finger is added or removed.
    for (Finger& f : fingers_)
        if (f.index == index) return &f;
    return nullptr;
}

const Finger* InputSystem::FindFinger(int index) const {
    for (const Finger& f : fingers_)
        if (f.index == index) return &f;
    return nullptr;
}

Joystick* InputSystem::JoystickOf(int finger) const {
    auto it = joystickFingers_.find(finger);
    return it == joystickFingers_.end() ? nullptr : it->second;
}

Vector2 InputSystem::keyboardAxes() const {
    float x = 0, y = 0;
    if (GetKey(Key::Right) || GetKey(Key::D)) x += 1;
    if (GetKey(Key::Left) || GetKey(Key::A)) x -= 1;
    if (GetKey(Key::Up) || GetKey(Key::W)) y += 1;
    if (GetKey(Key::Down) || GetKey(Key::S)) y -= 1;
    Vector2 v(x, y);
    // Keeps diagonals no faster than straight movement: Right and Up give (1,1), which becomes
    // about (0.71,0.71). Opposite keys cancel to 0.
    return v.sqrMagnitude() > 1.0f ? v.normalized() : v;
}

float InputSystem::GetAxis(std::string_view name) const {
    // The first registered joystick with this axis answers even while at rest; the keyboard is
    // asked only when none has it.
    for (const Joystick* j : joysticks_)
        if (j->HasAxis(name)) return j->GetAxis(name);
    if (name == "HorizontalMove") return keyboardAxes().x;
    if (name == "VerticalMove") return keyboardAxes().y;
    return 0.0f;
}

Vector3 InputSystem::ScreenToWorld(Vector2 screen, float depth) const {
    if (screenToWorld) return screenToWorld(screen, depth);
    // Warns just once, since callers may ask every frame.
    if (!warnedNoCamera_) {
        warnedNoCamera_ = true;
        Debug::LogWarning("input: no camera to map screen points into the world; using (x, y, depth)");
    }
    return {screen.x, screen.y, depth};
}

Vector3 InputSystem::WorldToScreen(Vector3 world) const {
    if (worldToScreen) return worldToScreen(world);
    return world;
}

void InputSystem::AddJoystick(Joystick& joystick) {
    // Adding twice has no effect. The order matters: presses try the newest joystick first, axes
    // the oldest.
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end())
        joysticks_.push_back(&joystick);
}

void InputSystem::RemoveJoystick(Joystick& joystick) {
    joysticks_.erase(std::remove(joysticks_.begin(), joysticks_.end(), &joystick), joysticks_.end());
    // Its fingers are untied as well, or their next move or release would call into a joystick
    // that may be gone.
    for (auto it = joystickFingers_.begin(); it != joystickFingers_.end();)
        it = it->second == &joystick ? joystickFingers_.erase(it) : std::next(it);
}

int InputSystem::TouchIndex(long long sdlFingerId, bool create) {
    auto it = touchIds_.find(sdlFingerId);
    if (it != touchIds_.end()) return it->second;
    // An unknown touch gives a number apart from the mouse's 0, the keyboard's -1 and touches from
    // 1 up.
    if (!create) return -1000;
    int index = 1;  // the smallest free one; 0 is the mouse
    // With 1 and 3 taken, a new touch gets 2.
    while (std::any_of(touchIds_.begin(), touchIds_.end(), [&](const auto& p) { return p.second == index; }))
        ++index;
    touchIds_[sdlFingerId] = index;
    return index;
}

void InputSystem::ReleaseTouchIndex(long long sdlFingerId) {
    // Frees the number, which the next new touch may take again.
    touchIds_.erase(sdlFingerId);
}

}  // namespace ko
