#pragma once
// Application-wide settings the game sets and the front end honours.
#include <filesystem>
#include <string>

namespace ko {

struct ApplicationSettings {
    int targetFrameRate = 60;
    int qualityLevel = 2;  // 0 (lowest) .. 5
    int vSyncCount = 1;
    bool headless = true;
    // A game run that nobody watches (headless): what only the eye would see (posed rigs,
    // name bars following their figures) may be skipped. Tests leave it off and see it all.
    bool drawsNothing = false;
    bool quitRequested = false;
    std::filesystem::path dataDir;
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isHeadless();
    static bool drawsNothing();
    static void Quit();
    static bool quitRequested();
    // Where the game keeps its data (the persisted store, the analytics log).
    static std::filesystem::path persistentDataPath();
};

class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace ko
