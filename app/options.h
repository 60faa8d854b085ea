#pragma once
// The command line of the knockout executable.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string lang;
    std::string scene;
    std::optional<int> mode;
    bool season = false;
    std::optional<int> fromSeason;  // --season starts this season afresh
    std::optional<int> seasons;     // headless --season plays this many seasons in a row
    bool autoplay = false;
    std::optional<int> simulate;
    std::optional<long long> frames;
    std::optional<double> maxSeconds;
    std::string screenshot;
    std::optional<double> screenshotAt;
    std::optional<int> soak;
    bool bench = false;
    bool demo = false;
    bool listModes = false;
    std::optional<int> balance;  // matches per mode
    std::string outDir;
    std::optional<int> jobs;
    bool adsOn = true;
    // Replays: play a recorded match back, and optionally make a clip of it.
    std::string replay;
    std::string video;
    std::optional<double> clipFrom;  // seconds of the match
    std::optional<double> clipTo;
};

struct ParseResult {
    Options options;
    std::optional<int> exitCode;  // set when the program should end now (help, version, bad input)
};

// Parses argv. Help and version print to `out` and exit 0; an unknown option or a bad value
// prints one clear line and the usage to `err` and exits 2.
ParseResult ParseOptions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
