#pragma once
// Frame time. Times are seconds; `time` is the game time at the start of this frame.

namespace ko {

struct TimeState {
    double time = 0;          // scaled game time at the start of the frame
    double unscaledTime = 0;  // real frame time summed, ignoring the time scale
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1.0f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    // The frame's scaled time step (the fixed step inside FixedUpdate and physics).
    static float deltaTime();
    static float unscaledDeltaTime();
    static long long frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace ko
