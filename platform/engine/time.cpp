/*
 * Static accessors over the time state held by the current Engine, with no state of their own.
 */
#include "platform/engine/time.h"

#include "platform/engine/engine.h"

namespace ko {

float Time::time() {
    // A float keeps about seven digits, so small steps fade as time grows; timeAsDouble keeps
    // them.
    return static_cast<float>(Engine::Current().time.time);
}
double Time::timeAsDouble() {
    return Engine::Current().time.time;
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().time.unscaledTime);
}
float Time::deltaTime() {
    return Engine::Current().time.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().time.unscaledDeltaTime;
}
long long Time::frameCount() {
    return Engine::Current().time.frameCount;
}
float Time::timeScale() {
    return Engine::Current().time.timeScale;
}
// Negative scales are stored as 0.
void Time::SetTimeScale(float scale) {
    Engine::Current().time.timeScale = scale < 0 ? 0 : scale;
}

}  // namespace ko
