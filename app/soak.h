#pragma once
// `--soak N`: N headless matches over every mode that has a scene, with random touches,
// swipes and joystick moves. After each match the scene is unloaded and the run checks
// that the bus holds no listener of a destroyed component, that no timed routine or delayed
// call of a destroyed component survives, and that memory stays flat. Ends with
// "soak: N matches, leaks L, peak RSS X MiB (Y MiB after 500), R matches/s (...)"; a peak
// that grows by more than a few MiB after match 500 counts as a leak.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

constexpr int kPeakCheckMatches = 500;

struct SoakReport {
    int matches = 0;
    int listenerLeaks = 0;
    int scheduleLeaks = 0;
    bool memoryGrew = false;
    double peakRssMiB = 0;
    double peakRssAtCheckMiB = 0;  // after kPeakCheckMatches (or at the end of a shorter run)
    double matchesPerSecond = 0, firstHalfRate = 0, secondHalfRate = 0;
    int leaks() const { return listenerLeaks + scheduleLeaks + (memoryGrew ? 1 : 0); }
};

// `playMatch` plays the loaded scene's match to its end.
SoakReport RunSoak(int matches, const std::vector<std::string>& scenes,
                   const std::function<void()>& playMatch, std::ostream& out);

// Random fingers and keys through the real input path.
void EnableRandomInput(bool on);
