#pragma once
// Sets up the engine, the saved data and the content, then runs the game in a window or
// headless until it quits.
#include <iostream>
#include <ostream>

#include "app/options.h"

// What the run shows goes to `out`; a refusal or a failure (a replay that cannot be played),
// one line, to `err`.
int RunGame(const Options& options, std::ostream& out, std::ostream& err = std::cerr);
