// The executable's command line, run as a player would run it: a bad value is refused with
// one short line that says what is wanted, and a headless match that a limit cuts short
// prints the same feed as a whole one and says it was cut short.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1;
    std::vector<std::string> out, err;
};

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() : dir(fs::temp_directory_path() / ("knockout-cli-" + std::to_string(getpid()))) {
        fs::create_directories(dir / "data");
    }
    ~CommandLineTest() override { fs::remove_all(dir); }

    Outcome Knockout(const std::string& args) {
        // A run that never ends fails the test instead of hanging it.
        std::string cmd = std::string("timeout 120 ") + KNOCKOUT_EXE + " " + args + " > " +
                          (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string() + " < /dev/null";
        int status = std::system(cmd.c_str());
        Outcome r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Lines(dir / "out.txt");
        r.err = Lines(dir / "err.txt");
        return r;
    }
    std::string Data() const { return " --data-dir " + (dir / "data").string(); }

    fs::path dir;
};

TEST_F(CommandLineTest, EachBadValueIsRefusedWithOneShortLineSayingWhatIsWanted) {
    struct Case {
        const char* args;
        const char* wanted;
    };
    const Case cases[] = {
        {"--max-seconds nan", "--max-seconds: wants a number of seconds above 0"},
        {"--max-seconds inf", "--max-seconds: wants a number of seconds above 0"},
        {"--max-seconds 1e400", "--max-seconds: wants a number of seconds above 0"},
        {"--max-seconds 0", "--max-seconds: wants a number of seconds above 0"},
        {"--screenshot x.png --at nan", "--at: wants a number of seconds of 0 or more"},
        {"--screenshot x.png --at -1", "--at: wants a number of seconds of 0 or more"},
        {"--frames 99999999999999999999", "--frames: wants a number of frames from 1 to"},
        {"--frames 0", "--frames: wants a number of frames from 1 to"},
        {"--seed ''", "--seed: wants a whole number from 0 to 4294967295 (got an empty value)"},
        {"--seed -1", "--seed: wants a whole number from 0 to 4294967295"},
        {"--seed 4294967296", "--seed: wants a whole number from 0 to 4294967295"},
        {"--data-dir ''", "--data-dir: wants a directory (got an empty value)"},
        {"--mode 011", "--mode: wants a game mode number from 1 to 12"},  // not octal 9
        {"--mode 13", "--mode: wants a game mode number from 1 to 12"},
        {"--soak 0", "--soak: wants a number of matches from 1 to"},
        {"--lang Klingon", "--lang: wants one of Chinese, English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = Knockout(std::string("--headless ") + c.args + Data());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty());
        ASSERT_EQ(r.err.size(), 1u);
        EXPECT_EQ(r.err[0].rfind(std::string("knockout: ") + c.wanted, 0), 0u) << r.err[0];
        EXPECT_LT(r.err[0].size(), 160u) << r.err[0];
    }
    EXPECT_TRUE(fs::is_empty(dir / "data")) << "nothing ran";
}

// Each end of a range is a value the game takes: a match starts and runs.
TEST_F(CommandLineTest, TheEndsOfEachRangeAreAccepted) {
    for (const char* args : {"--mode 1", "--mode 12", "--mode 2 --seed 0", "--mode 2 --seed 4294967295"}) {
        SCOPED_TRACE(args);
        fs::remove_all(dir / "data");
        Outcome r = Knockout(std::string("--headless --frames 30 ") + args + Data());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.err.empty()) << r.err.front();
        EXPECT_FALSE(r.out.empty());
    }
}

// Headless a limit only ends the match early: the same arrivals, countdown and lines, then a
// last line that says the match was cut short instead of its result.
TEST_F(CommandLineTest, AHeadlessMatchCutShortByALimitPrintsItsFeedAndSaysSo) {
    Outcome whole = Knockout("--headless --mode 2 --seed 3" + Data());
    ASSERT_EQ(whole.exitCode, 0);
    ASSERT_FALSE(whole.out.empty());
    EXPECT_EQ(whole.out.back().rfind("result: ", 0), 0u) << whole.out.back();

    struct Case {
        const char* limit;
        const char* last;
    };
    for (Case c : {Case{"--max-seconds 8", "result: cut short after 8.0 s"},
                   Case{"--frames 360", "result: cut short after 6.0 s"}}) {
        SCOPED_TRACE(c.limit);
        fs::remove_all(dir / "data");
        Outcome cut = Knockout(std::string("--headless --mode 2 --seed 3 ") + c.limit + Data());
        EXPECT_EQ(cut.exitCode, 0);
        ASSERT_GE(cut.out.size(), 33u) << "a full lobby, the countdown and the start";
        EXPECT_EQ(cut.out.back(), c.last);
        std::vector<std::string> feed(cut.out.begin(), cut.out.end() - 1);
        ASSERT_LT(feed.size(), whole.out.size());
        EXPECT_EQ(feed, std::vector<std::string>(whole.out.begin(), whole.out.begin() + feed.size()));
    }
}

}  // namespace
