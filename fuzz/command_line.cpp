// The command line is outside input: any argument list must parse or be refused with the
// documented exit codes, never throw or crash. Arguments are the input split at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Aborting makes the fuzzer record the current input as a crash; a plain return would let a broken
// rule pass unnoticed.
void Fail(const char* what) {
    std::fprintf(stderr, "command line: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Element 0 takes the place of the program's name; the input supplies only what follows it.
    std::vector<std::string> args{"knockout"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    // The last argument has no NUL to end it. The bytes a, NUL, b give "a" and "b", a trailing NUL
    // gives a final empty argument, and empty input adds nothing.
    if (size > 0) args.push_back(current);

    std::ostringstream out, err;
    const ParseResult result = ParseOptions(args, out, err);
    // No exit code means the program would go on to run, so both streams must be silent and the
    // options within range.
    if (!result.exitCode) {
        if (!out.str().empty() || !err.str().empty()) Fail("a run that goes on printed something");
        const Options& o = result.options;
        if (o.mode && (*o.mode < 1 || *o.mode > 12)) Fail("--mode out of range");
        if (o.simulate && (*o.simulate < 1 || *o.simulate > 12)) Fail("--simulate out of range");
        if (o.frames && *o.frames <= 0) Fail("--frames not positive");
        if (o.screenshotAt && o.screenshot.empty()) Fail("--at without --screenshot");
    } else if (*result.exitCode == 0) {
        if (out.str().empty() || !err.str().empty()) Fail("help or version did not print to out");
    } else if (*result.exitCode == 2) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (err.str().rfind("knockout: ", 0) != 0) Fail("a refusal does not start with \"knockout: \"");
    } else {
        Fail("an exit code other than 0 and 2");
    }
    return 0;
}
