// Every match is recorded, and a recording played back gives the match's feed again, byte for
// byte; files that are not whole replays of this game are refused with one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "app/replay_file.h"
#include "app/replay_recorder.h"
#include "core/mode_table.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole game headless through RunGame, takes the replay file it leaves behind and plays
// that file back, expecting the same feed text. Base supplies the common options, Record plays a
// match in a fresh data folder and finds its one recording, and Replay runs a file and returns
// what was printed. The other tests build or damage files by hand to check journal recovery,
// pruning of the folder and the refusal of bad files. Everything a test writes itself goes under
// dir_, which is set up before and removed after it.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart. A parameterised test's name
        // contains a slash, as in "TheBotsMatchReplaysToTheSameFeed/0", so this path can be nested
        // and needs create_directories.
        dir_ = fs::temp_directory_path() / ("ko_replay_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, since the tests count the
        // files they find.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Options Base() const {
        Options o;
        o.headless = true;
        o.assetsDir = KNOCKOUT_ASSETS_DIR;
        return o;
    }
    // Runs a match headless with its own data folder; returns its feed and finds its replay.
    std::string Record(Options o, fs::path& replay) {
        // Each call gets its own folder, data0, then data1, so the search below finds only this
        // run's recording. The bad file test relies on the name data0.
        fs::path data = dir_ / ("data" + std::to_string(runs_++));
        o.dataDir = data.string();
        std::ostringstream out, err;
        EXPECT_EQ(RunGame(o, out, err), 0) << err.str();
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(data / "replays")) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        // With no recording the caller's path stays as it was, and the size check above has
        // already failed the test.
        if (!files.empty()) replay = files.front();
        return out.str();
    }
    std::string Replay(const fs::path& file, int expectStatus, std::string* errText = nullptr) {
        Options o = Base();
        // Only the file is passed: mode, seed and time limit are not repeated here, so a matching
        // feed shows that the recording carries them.
        o.replay = file.string();
        std::ostringstream out, err;
        EXPECT_EQ(RunGame(o, out, err), expectStatus) << err.str();
        if (errText) *errText = err.str();
        return out.str();
    }

    fs::path dir_;
    int runs_ = 0;
};

// --- playing back -----------------------------------------------------------------------

class ReplayEveryModeTest : public ReplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReplayEveryModeTest, TheBotsMatchReplaysToTheSameFeed) {
    Options o = Base();
    o.mode = GetParam();
    o.seed = static_cast<unsigned>(GetParam());
    o.autoplay = true;
    fs::path file;
    std::string original = Record(o, file);
    // Makes sure the match reached a result, or two equally unfinished feeds would count as a
    // match.
    ASSERT_NE(original.find("result: "), std::string::npos) << original;
    EXPECT_EQ(Replay(file, 0), original);
}

std::vector<int> ModesWithABot() {
    std::vector<int> modes;
    // The list is read from the mode table, so a new row below 90 with a scene and a bot is tested
    // without a change here.
    for (const ModeRow& row : ModeTable::All())
        if (row.HasScene() && row.HasBot() && row.Number() < 90) modes.push_back(row.Number());
    return modes;
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplayEveryModeTest, ::testing::ValuesIn(ModesWithABot()));

TEST_F(ReplayTest, AnIdleMatchAndOneCutShortReplayAsTheyWere) {
    Options idle = Base();
    idle.mode = 4;  // the tug of war is lost by a player who never taps
    idle.seed = 7;
    fs::path idleFile;
    std::string idleFeed = Record(idle, idleFile);
    EXPECT_NE(idleFeed.find("result: loss"), std::string::npos) << idleFeed;
    EXPECT_EQ(Replay(idleFile, 0), idleFeed);

    Options cut = Base();
    cut.mode = 2;
    cut.seed = 3;
    cut.autoplay = true;
    cut.maxSeconds = 6.5;
    fs::path cutFile;
    std::string cutFeed = Record(cut, cutFile);
    EXPECT_NE(cutFeed.find("result: cut short after 6.5 s"), std::string::npos) << cutFeed;
    // Playback is given no maxSeconds, so stopping at 6.5 s again has to come from the recording
    // itself.
    EXPECT_EQ(Replay(cutFile, 0), cutFeed);

    // Both are the player's own files.
    for (const fs::path& f : {idleFile, cutFile}) {
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0);
        // The mask drops the file type bits; 0600 leaves reading and writing to the owner and
        // nothing to anyone else.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
    }
}

// With ads on, an interstitial holds game time between levels, into the next level's first
// frames; with them off nothing does.
struct SeasonCase {
    // Becomes the suffix of the test's name, where GoogleTest does not accept spaces or
    // punctuation.
    const char* name;
    bool adsOn;
    unsigned seed;
};

class ReplaySeasonTest : public ReplayTest, public ::testing::WithParamInterface<SeasonCase> {};

TEST_P(ReplaySeasonTest, EverySeasonLevelReplaysToItsPartOfTheSeasonsFeed) {
    Options o = Base();
    o.season = true;
    o.fromSeason = 2;
    o.seed = GetParam().seed;
    o.autoplay = true;
    o.adsOn = GetParam().adsOn;
    fs::path data = dir_ / "season";
    o.dataDir = data.string();
    std::ostringstream out, err;
    ASSERT_EQ(RunGame(o, out, err), 0) << err.str();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(data / "replays")) files.push_back(e.path());
    // Directory iteration has no fixed order, yet files[i] is compared with parts[i] below, so
    // both lists must follow the order of play.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a) < fs::last_write_time(b);  // in the order they were played
    });
    // Each level's part: from the line after its "== season" heading to its result line.
    std::vector<std::string> parts;
    std::istringstream lines(out.str());
    std::string line, part;
    bool in = false;
    while (std::getline(lines, line)) {
        // A search from the end limited to position 0 matches only at the start of the line, which
        // makes this a prefix test.
        if (line.rfind("== season", 0) == 0) {
            in = true;
            // The heading belongs to the season run and not to a level, so it is left out of the
            // text a single replay must reproduce.
            part.clear();
            continue;
        }
        if (!in) continue;
        // getline removes the newline, and it is put back because the comparison is byte for byte.
        part += line + "\n";
        // The result line is included and closes the part. Lines "a", "result: win", "b" after a
        // heading give "a\nresult: win\n", and "b" is skipped until the next heading.
        if (line.rfind("result: ", 0) == 0) {
            parts.push_back(part);
            in = false;
        }
    }
    ASSERT_GE(parts.size(), 2u) << out.str();
    // Both lists are walked with one index below, so unequal lengths must stop the test here.
    ASSERT_EQ(files.size(), parts.size());
    // Whether a level began behind a full-screen ad that held the time.
    bool heldByAnAd = false;
    for (const fs::path& f : files)
        for (const ReplayFrame& frame : ReadReplayFile(f.string()).frames)
            heldByAnAd = heldByAnAd || (frame.timeScale && *frame.timeScale == 0);
    // Checks both ways: with ads on at least one recorded frame must set the time scale to zero,
    // and with them off none may.
    EXPECT_EQ(heldByAnAd, GetParam().adsOn);
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].filename().string());
        EXPECT_TRUE(ReadReplayFile(files[i].string()).start.season);
        EXPECT_EQ(Replay(files[i], 0), parts[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, ReplaySeasonTest,
                         ::testing::Values(SeasonCase{"AdsOff", false, 4}, SeasonCase{"AdsOn", true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a killed app, and the folder's size --------------------------------------------------

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps the bytes exact, as the tests cut and alter recordings at byte positions.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next step reads it. Opening it also empties an existing file, which lets the bad cases reuse
    // one path.
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST_F(ReplayTest, AKilledMatchKeepsWhatReachedTheDiskAndReplaysToThere) {
    Options o = Base();
    o.mode = 2;
    o.seed = 5;
    o.autoplay = true;
    fs::path whole;
    Record(o, whole);
    ReplayFile full = ReadReplayFile(whole.string());

    // What a kill 8 s in leaves: the start, the frames flushed so far, half of the next flush.
    ReplayFile early = full;
    early.frames.clear();
    // Eight seconds at 60 frames a second is frame 480, so later frames are dropped from the copy.
    for (const ReplayFrame& f : full.frames)
        if (f.frame <= 480) early.frames.push_back(f);
    // The frame count is passed separately from the frames, so the journal can say it reached 480
    // even if its last stored frame is earlier.
    std::string journal = EncodeReplayHeader(early.start) + EncodeReplayFrames(early.frames, 480);
    std::string next = EncodeReplayFrames({full.frames.back()}, full.frameCount);
    // Half a block imitates a write that was interrupted; recovery has to discard it and keep the
    // complete block before it.
    journal += next.substr(0, next.size() / 2);
    fs::path replays = dir_ / "replays";
    fs::create_directories(replays);
    fs::path part = replays / "20270101-120000-m02.knr.part";
    WriteAll(part, journal);
    // A journal still being written (another game on the same folder) is left alone.
    EXPECT_EQ(ReplayRecorder::RecoverJournals(replays), 0);
    EXPECT_TRUE(fs::exists(part));
    // Age is what tells an abandoned journal from a live one: the same file gave 0 when fresh and
    // must give 1 once it is five minutes old.
    fs::last_write_time(part, fs::file_time_type::clock::now() - std::chrono::minutes(5));

    EXPECT_EQ(ReplayRecorder::RecoverJournals(replays), 1);
    EXPECT_FALSE(fs::exists(replays / "20270101-120000-m02.knr.part"));
    ReplayFile recovered = ReadReplayFile((replays / "20270101-120000-m02.knr").string());
    EXPECT_EQ(recovered.end, ReplayEnd::Interrupted);
    // The count ends at 480, not at the full match's length, which shows the half-written block
    // added nothing.
    EXPECT_EQ(recovered.frameCount, 480u);
    EXPECT_EQ(recovered.frames.size(), early.frames.size());
    std::string feed = Replay(replays / "20270101-120000-m02.knr", 0);
    // Playback stops where the complete data ends: 480 frames / 60 = 8.0 s.
    EXPECT_NE(feed.find("result: cut short after 8.0 s"), std::string::npos) << feed;
}

TEST_F(ReplayTest, TheFolderKeepsTheLastTwenty) {
    fs::path replays = dir_ / "replays";
    fs::create_directories(replays);
    auto when = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < 23; ++i) {
        fs::path p = replays / ("match" + std::to_string(100 + i) + ".knr");
        WriteAll(p, "x");
        // Files written in quick succession could share a timestamp, so each gets its own second.
        // That makes match100 the oldest and match122 the newest.
        fs::last_write_time(p, when + std::chrono::seconds(i));
    }
    WriteAll(replays / "notes.txt", "kept");
    ReplayRecorder::Prune(replays, kReplaysKept);
    // The comparison adds 1 for a replay and 0 for anything else, so notes.txt does not count
    // towards the twenty.
    int left = 0;
    for (const auto& e : fs::directory_iterator(replays)) left += e.path().extension() == ".knr";
    EXPECT_EQ(left, 20);
    // Of 23 files the three oldest go, 100 to 102, so the border lies between this one and
    // match103.
    EXPECT_FALSE(fs::exists(replays / "match102.knr"));
    EXPECT_TRUE(fs::exists(replays / "match103.knr"));
    EXPECT_TRUE(fs::exists(replays / "notes.txt"));
}

// --- bad files ------------------------------------------------------------------------------

struct BadFile {
    const char* name;
    // Receives the bytes of a good recording and returns the bad ones; the empty and foreign cases
    // ignore their input.
    std::function<std::string(const std::string& good)> make;
    const char* says;
};

TEST_F(ReplayTest, ABadFileGetsOneLineAndExitTwoAndNothingIsWritten) {
    Options o = Base();
    o.mode = 8;
    o.seed = 2;
    o.autoplay = true;
    fs::path goodFile;
    Record(o, goodFile);
    const std::string good = ReadAll(goodFile);
    // Decodes, changes one field and encodes again, so the file is well formed apart from that
    // field and the refusal has to name it, not the checksum.
    auto reencoded = [](const std::string& bytes, const std::function<void(ReplayFile&)>& change) {
        ReplayFile f = DecodeReplay(bytes);
        change(f);
        return EncodeReplay(f);
    };
    const std::vector<BadFile> cases = {
        {"empty", [](const std::string&) { return std::string(); }, "not a replay of this game"},
        {"foreign", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n0000000000000000", 24); },
         "not a replay of this game"},
        {"truncated", [](const std::string& g) { return g.substr(0, g.size() * 2 / 3); }, "cut short"},
        {"no end", [](const std::string& g) { return g.substr(0, g.size() - 9); }, "cut short"},
        {"damaged",
         [](const std::string& g) {
             std::string b = g;
             // XOR with a nonzero value is certain to change the byte, and the length stays the
             // same, so this cannot pass for a file cut short.
             b[b.size() / 2] ^= 0x5A;
             return b;
         },
         "checksum"},
        {"another format",
         [](const std::string& g) {
             std::string b = g;
             // The checksum is not renewed here, yet the message must name the format, so the
             // format has to be judged before the checksum.
             b[8] = 9;
             return b;
         },
         "format 9"},
        {"another version",
         [&](const std::string& g) {
             return reencoded(g, [](ReplayFile& f) { f.start.gameVersion = "0.0.1"; });
         },
         "version 0.0.1"},
        {"mode 11 (no scene)",
         [&](const std::string& g) { return reencoded(g, [](ReplayFile& f) { f.start.mode = 11; }); },
         "mode 11"},
        {"mode 77",
         [&](const std::string& g) { return reencoded(g, [](ReplayFile& f) { f.start.mode = 77; }); },
         "mode 77"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir_ / "bad.knr";
        WriteAll(file, c.make(good));
        std::string err;
        // A refused file exits with 2 and prints nothing to the normal output; the explanation
        // goes to the error stream only.
        EXPECT_EQ(Replay(file, 2, &err), "");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // The line has to begin with the program's name and the file's path, so the reader can see
        // which file was refused.
        EXPECT_EQ(err.rfind("knockout: " + file.string() + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    std::string err;
    EXPECT_EQ(Replay(dir_ / "missing.knr", 2, &err), "");
    EXPECT_NE(err.find("cannot open"), std::string::npos) << err;
    // Only the recording's own data folder and the bad file itself are there.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // Sorted because directory order is not fixed. The missing file must not appear either: trying
    // to open it may not create it.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bad.knr", "data0"}));
}

}  // namespace
