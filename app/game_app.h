#pragma once
// Sets up the engine, the saved data and the content, then runs the game in a window or
// headless until it quits.
#include <iostream>
#include <ostream>

#include "app/options.h"

// Errors that end the run at once (a replay that cannot be played) go to `err`.
int RunGame(const Options& options, std::ostream& out, std::ostream& err = std::cerr);
