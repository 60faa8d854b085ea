/*
 * Forwards each call to the settings of the current engine and keeps nothing itself, so an Engine
 * must exist: Engine::Current throws without one.
 */
#include "platform/engine/application.h"

#include "platform/engine/engine.h"

namespace ko {

int Application::targetFrameRate() {
    return Engine::Current().settings.targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().settings.targetFrameRate = fps;
}
bool Application::isHeadless() {
    return Engine::Current().settings.headless;
}
bool Application::drawsNothing() {
    return Engine::Current().settings.drawsNothing;
}
// Only raises a flag. The frame in progress runs on, and whoever drives the frames has to look at
// quitRequested.
void Application::Quit() {
    Engine::Current().settings.quitRequested = true;
}
bool Application::quitRequested() {
    return Engine::Current().settings.quitRequested;
}
std::filesystem::path Application::persistentDataPath() {
    return Engine::Current().settings.dataDir;
}

int QualitySettings::GetQualityLevel() {
    return Engine::Current().settings.qualityLevel;
}
void QualitySettings::SetQualityLevel(int level) {
    // Negative levels are stored as 0.
    Engine::Current().settings.qualityLevel = level < 0 ? 0 : level;
}
int QualitySettings::vSyncCount() {
    return Engine::Current().settings.vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    // Negative counts are stored as 0, so -1 reads back as 0.
    Engine::Current().settings.vSyncCount = count < 0 ? 0 : count;
}

}  // namespace ko
