// knockout: the game's executable.
#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    ParseResult parsed = ParseOptions(args, std::cout, std::cerr);
    // An exit code set by parsing ends the process before the game runs; zero counts too, since
    // presence is tested.
    if (parsed.exitCode) return *parsed.exitCode;
    return RunGame(parsed.options, std::cout, std::cerr);
}
