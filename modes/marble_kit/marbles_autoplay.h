#pragma once
// The built-in marble player, for both marble modes. It plays as a person does, through the
// fingers: it looks where the loaded marble, the target and the marbles already shot lie,
// waits for the last shot to stop rolling, thinks a moment, then swipes up the screen turned
// toward its target and as long as the distance wants. Its feel for the power starts as a
// guess and is corrected by where each marble came to rest; its hand is not exact (the
// length and the turn of every swipe scatter a little).
//
// The target: the hole in the marble toss; in the marble wall, a spot just past the enemy's
// marble, beside it rather than on it.
#include <optional>

#include "modes/marble_kit/marble_stage_base.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_search.h"

class MarblesAutoplay : public ko::Component {
public:
    static constexpr int kFinger = 7;

    // Where to aim and how far the marble should go: the stage's target seen from the line.
    struct Aim {
        ko::Vector3 target;   // on the ground
        float overshoot = 0;  // how much farther than the target the marble should come to rest
    };
    using AimFinder = std::function<std::optional<Aim>(const MarbleStageBase&)>;

    AimFinder aimFinder;
    float thinkMin = 0.5f, thinkMax = 1.2f;  // seconds between seeing a still field and swiping
    float swipeSeconds = 0.3f;
    float lengthSpread = 0.07f;  // standard deviation of the swipe's length, as a share
    float angleSpread = 2.5f;    // standard deviation of the swipe's turn, degrees
    // The power model: rest distance = feel x power^2 + carry. The first feel is a guess.
    float feel = 21.0f;
    float carry = 0.6f;
    float firstGuessSpread = 0.15f;

    // Adds the bot to the loaded scene (once); it finds the stage itself.
    static MarblesAutoplay& Attach(AimFinder finder);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    int swipes() const { return swipes_; }

private:
    bool FieldIsStill(const MarbleStageBase& stage) const;
    void Learn(const MarbleStageBase& stage);
    void BeginSwipe(const MarbleStageBase& stage);
    void Release();
    float Gauss();

    ko::SeededRandom rand_;
    bool dragging_ = false;
    ko::Vector2 from_, to_;
    double dragStart_ = 0;
    double stillSince_ = -1;
    double loadedSince_ = -1;
    float think_ = 0;
    int swipes_ = 0;
    int learnedFrom_ = 0;
    // The last shot, to learn from when its marble has come to rest.
    ko::Vector3 lastFrom_, lastDir_;
    float lastPower_ = 0;
    ko::SceneSearch<MarbleStageBase> stages_;
};
