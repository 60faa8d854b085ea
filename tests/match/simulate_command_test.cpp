/*
 * Runs the simulate command into a string and checks the printed text: chat lines in time order,
 * the ranking after them, equal output for equal seeds, and the notice for a mode without a
 * progress simulation. Run seeds the generator and returns the whole output; Lines cuts it up for
 * the tests that look at single rows.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/simulate_command.h"
#include "match_fixture.h"
#include "platform/engine/random.h"

namespace match_test {
namespace {

class SimulateCommandTest : public MatchTest {
protected:
    // The seed is set before each run, so a result does not hang on earlier runs. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    std::string Run(int mode, uint32_t seed) {
        ko::Random::SetGlobalSeed(seed);
        std::ostringstream out;
        EXPECT_EQ(RunSimulateCommand(mode, out, KNOCKOUT_ASSETS_DIR), 0);
        return out.str();
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(SimulateCommandTest, PrintsTheChatAsItHappensAndTheFinalRanking) {
    auto lines = Lines(Run(8, 11));
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[0], "mode 8: 20 places, 60 s");
    EXPECT_EQ(lines[1], "[00:00.00] You joined the game");

    const std::regex chat(R"(\[(\d\d):(\d\d)\.(\d\d)\] (.+) (joined the game|survived|was eliminated))");
    // The name is matched lazily, so the padding after it falls to the spaces that follow and m[2]
    // can equal "You" exactly.
    const std::regex row(R"( *(\d+)  (.+?) *  (InChallenge|Win|Lose) *  (\d\.\d\d))");
    int joined = 0, decided = 0;
    double last = 0;
    size_t i = 1;
    for (; i < lines.size() && lines[i] != "ranking:"; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, chat)) << lines[i];
        // [00:09.50] gives 0 * 60 + 9 + 50 / 100.0 = 9.5; dividing by 100 as an integer would drop
        // the hundredths.
        double t = std::stoi(m[1]) * 60 + std::stoi(m[2]) + std::stoi(m[3]) / 100.0;
        EXPECT_GE(t, last) << "lines come in time order";
        last = t;
        (m[5] == "joined the game" ? joined : decided)++;
    }
    EXPECT_EQ(joined, 20);
    EXPECT_EQ(decided, 19) << "each opponent is decided once";
    EXPECT_GT(last, 3.2 + 5.7) << "decisions follow the lobby and the countdown";
    // i stands on "ranking:", so the rest is the table. Without that line i equals the size, the
    // unsigned difference wraps round and the check still fails.
    ASSERT_EQ(lines.size() - i - 1, 20u);
    int rank = 0, mine = 0;
    for (++i; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, row)) << lines[i];
        EXPECT_EQ(std::stoi(m[1]), ++rank);
        if (m[2] == "You") {
            ++mine;
            EXPECT_EQ(m[3], "InChallenge") << "without a stage the local player is never decided";
        } else {
            EXPECT_NE(m[3], "InChallenge");
        }
    }
    EXPECT_EQ(mine, 1);
}

TEST_F(SimulateCommandTest, TheSameSeedReplaysTheMatchAndAnotherSeedDoesNot) {
    for (int mode : {1, 4, 6}) {
        std::string first = Run(mode, 5);
        EXPECT_EQ(Run(mode, 5), first) << mode;
        EXPECT_NE(Run(mode, 6), first) << mode;
    }
}

TEST_F(SimulateCommandTest, AModeWithoutASimulationStopsAfterItsTime) {
    auto lines = Lines(Run(13, 3));
    auto stop = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("no progress simulation") != std::string::npos;
    });
    ASSERT_NE(stop, lines.end());
    // A missing "ranking:" would give -1 here, not 30.
    EXPECT_EQ(lines.end() - std::find(lines.begin(), lines.end(), "ranking:") - 1, 30);
    EXPECT_EQ(FakePlayerManager::Instance, nullptr) << "the command's engine took its simulator along";
}

}  // namespace
}  // namespace match_test
