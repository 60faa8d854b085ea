/*
 * Hands out single-use review ids and, on a launch, either finishes at once or puts up a dialog
 * whose buttons finish the operation. RequestReviewFlow records a fresh id in the process-wide
 * state and LaunchReviewFlow has to find it there, so each successful launch needs its own earlier
 * request. The caller polls the shared ReviewOperation, while the dialog keeps a second reference
 * to it and writes the outcome through ReviewOperationAccess.
 */
#include "platform/device/review_service.h"

#include <set>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"

namespace ko {

struct ReviewOperationAccess {
    // The default choice of None is what requests, refused launches and launches without a dialog
    // end with.
    static void Finish(ReviewOperation& op, ReviewErrorCode error, ReviewChoice choice = ReviewChoice::None) {
        op.done_ = true;
        op.error_ = error;
        op.choice_ = choice;
    }
    static void SetInfo(ReviewOperation& op, ReviewInfo info) { op.info_ = info; }
};

namespace {

struct ReviewState {
    int requests = 0;
    int launches = 0;
    // Starts at 1 because a default ReviewInfo has id 0; an info that no request filled in is
    // therefore not in `unused`, and its launch is refused.
    unsigned long long nextInfo = 1;
    std::set<unsigned long long> unused;  // requested, not launched yet
    std::optional<bool> dialogOverride;
};

ReviewState& State() {
    static ReviewState state;
    return state;
}

// Above the game's canvases, below the ad overlay.
constexpr int kDialogSortingOrder = 20000;
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kStars{1.0f, 0.80f, 0.22f, 1.0f};
constexpr Color kRateFace{0.20f, 0.74f, 0.36f, 1.0f};
constexpr Color kLaterFace{0.36f, 0.39f, 0.46f, 1.0f};

bool ShowDialog() {
    // The test asks whether an override is set and the dereference reads its value, so an override
    // of false answers here instead of falling through to the window.
    if (State().dialogOverride) return *State().dialogOverride;
    const RenderSystem* render = Engine::Current().FindSystem<RenderSystem>();
    // An engine without a render system counts as having no window.
    return render != nullptr && render->hasWindow();
}

RectTransform& Box(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
    GameObject& obj = GameObject::Create(name, &parent.transform());
    auto& rect = obj.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& Label(GameObject& parent, const char* name, const std::string& text, Vector2 position, Vector2 size,
            int fontSize, bool bold) {
    // Box returns the rect, and the text component goes on the same object, so position and size
    // apply to the label.
    Text& label = Box(parent, name, position, size).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = Color::white();
    return label;
}

// The desktop's stand-in for the store's rating sheet. Whatever ends it (a button, or the
// scene going away) completes the launch.
class ReviewDialog : public Component {
public:
    explicit ReviewDialog(std::shared_ptr<ReviewOperation> launch) : launch_(std::move(launch)) {}

    void Build(const ReviewPromptTexts& texts) {
        const SpritePtr& rounded = Engine::Current().GetSystem<UiSystem>().roundedRectSprite();
        Image& shade = Box(gameObject(), "ReviewShade", {}, {}).gameObject().AddComponent<Image>();
        shade.GetComponent<RectTransform>()->Stretch();
        shade.color = kShade;  // takes every touch behind the card

        GameObject& card = Box(gameObject(), "ReviewCard", {0, 40}, {880, 700}).gameObject();
        Image& face = card.AddComponent<Image>();
        face.sprite = rounded;
        face.type = ImageType::Sliced;
        face.color = kPanelColor.WithAlpha(0.98f);

        Label(card, "ReviewTitle", texts.title, {0, 240}, {800, 110}, 64, true);
        // Label makes its text white; the returned reference is used to recolor the stars.
        Label(card, "ReviewStars", "\u2605\u2605\u2605\u2605\u2605", {0, 120}, {800, 110}, 96, true).color =
            kStars;
        Label(card, "ReviewText", texts.text, {0, -30}, {780, 180}, 42, false);
        // The two buttons are 360 wide with centres 400 apart (-200 and 200), which leaves a gap
        // of 40 between them.
        AddButton(card, ReviewManager::kLaterButtonName, texts.later, {-200, -240}, kLaterFace,
                  ReviewChoice::Later);
        AddButton(card, ReviewManager::kRateButtonName, texts.rate, {200, -240}, kRateFace,
                  ReviewChoice::Rate);
    }

    // After a button press this finds the launch already done and changes nothing; otherwise the
    // launch ends unanswered.
    void OnDestroy() override { Finish(ReviewChoice::None); }

private:
    void AddButton(GameObject& card, const char* name, const std::string& caption, Vector2 position,
                   Color color, ReviewChoice choice) {
        GameObject& obj = Box(card, name, position, {360, 130}).gameObject();
        Image& face = obj.AddComponent<Image>();
        face.sprite = Engine::Current().GetSystem<UiSystem>().roundedRectSprite();
        face.type = ImageType::Sliced;
        face.color = color;
        Label(obj, "Caption", caption, {}, {340, 120}, 48, true);
        // The handler holds a Ref instead of a bare pointer so it can tell when the dialog is
        // already gone.
        Ref<ReviewDialog> self(this);
        obj.AddComponent<Button>().onClick.Connect([self, choice] {
            if (!self) return;
            // The choice must be stored before the destruction, because OnDestroy would otherwise
            // complete the launch with None first.
            self->Finish(choice);
            GameObject::Destroy(self->gameObject());
        });
    }

    // The first outcome wins; later calls leave it untouched.
    void Finish(ReviewChoice choice) {
        if (!launch_ || launch_->isDone()) return;
        ReviewOperationAccess::Finish(*launch_, ReviewErrorCode::NoError, choice);
    }

    std::shared_ptr<ReviewOperation> launch_;
};

}  // namespace

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    ReviewState& s = State();
    ++s.requests;
    auto op = std::make_shared<ReviewOperation>();
    ReviewInfo info;
    // Ids only grow: the first request gets 1 and the second 2, and launching 2 leaves 1 still
    // usable. ResetCounts does not restart them.
    info.id_ = s.nextInfo++;
    s.unused.insert(info.id_);
    ReviewOperationAccess::SetInfo(*op, info);
    ReviewOperationAccess::Finish(*op, ReviewErrorCode::NoError);
    return op;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info,
                                                                 const ReviewPromptTexts& texts) {
    ReviewState& s = State();
    auto op = std::make_shared<ReviewOperation>();
    // Checks and consumes the id in one step, since erase returns how many entries it removed. The
    // id is spent even when no dialog is shown afterwards.
    if (s.unused.erase(info.id_) == 0) {
        ReviewOperationAccess::Finish(*op, ReviewErrorCode::ErrorLaunchingFlow);
        return op;
    }
    // Refused launches have returned by now and are not counted.
    ++s.launches;
    if (!ShowDialog()) {
        ReviewOperationAccess::Finish(*op, ReviewErrorCode::NoError);
        return op;
    }
    // The root has no parent and is not marked persistent, so activating another scene destroys it
    // and thereby completes the launch.
    GameObject& root = GameObject::Create("ReviewDialog");
    root.AddComponent<Canvas>().sortingOrder = kDialogSortingOrder;
    root.AddComponent<ReviewDialog>(op).Build(texts);
    return op;
}

int ReviewManager::RequestCount() {
    return State().requests;
}

int ReviewManager::LaunchCount() {
    return State().launches;
}

void ReviewManager::ResetCounts() {
    State().requests = 0;
    State().launches = 0;
}

void ReviewManager::SetDialogOverride(std::optional<bool> show) {
    State().dialogOverride = show;
}

}  // namespace ko
