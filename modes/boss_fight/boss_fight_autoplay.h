#pragma once
// The built-in boss-fight player. On the track it looks at the pick-ups coming up (a green
// plus or a red spiked ball, as a player sees them) and steers with a finger drag toward the
// next health pick-up, or into a lane clear of harm; at the boss it taps as fast as a thumb
// does. Everything goes through the input system like a finger's.
#include "modes/boss_fight/boss_fight_buff_spawn_point.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_search.h"

class BossFightAutoplay : public ko::Component {
public:
    static constexpr int kSteerFinger = 8;
    static constexpr int kTapFinger = 9;
    // How far ahead it looks, in world units.
    float lookAhead = 9.0f;
    // The most a finger moves in one frame, in pixels.
    float maxDragPerFrame = 70.0f;
    float tapInterval = 0.14f;

    int taps() const { return taps_; }

    void Update() override;
    void OnDisable() override;

private:
    float TargetX(float x, float z);
    void Drag(float pixels);
    void Lift();

    bool pressing_ = false;
    ko::Vector2 finger_;
    double lastTapAt_ = -1;
    int taps_ = 0;
    ko::SceneSearch<BossFightBuffSpawnPoint> spawnPoints_;
};

// Adds the bot to the boss-fight scene being played.
BossFightAutoplay& AttachBossFightAutoplay();
