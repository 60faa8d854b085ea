#pragma once
// Sets up the engine, the saved data and the content, then runs the game in a window or
// headless until it quits.
#include <ostream>

#include "app/options.h"

int RunGame(const Options& options, std::ostream& out);
