/*
 * Writes a match to disk while it is played, so a killed app loses about its last second. A scene
 * load ends the running match through Finish and, for a mode's scene, opens a new journal in Begin
 * with the state the match starts from. OnFrameInput then collects the frames that changed
 * something and Flush appends them about once a second. Finish adds the end chunk and renames the
 * journal; one that never got that far is left to RecoverJournals on a later Start. The open match
 * lives in `journal_`, null when nothing is recorded.
 */
#include "app/replay_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

#include "core/game_util.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "platform/engine/private_files.h"
#include "platform/engine/random.h"
#include "platform/input/input_system.h"
#include "platform/store/prefs.h"
#include "progression/season_mode_director.h"

#ifndef KNOCKOUT_VERSION
#define KNOCKOUT_VERSION "dev"
#endif

namespace fs = std::filesystem;

namespace {

constexpr double kFlushSeconds = 1.0;
// A journal written to this recently may belong to a game still running on the same folder.
constexpr auto kJournalQuiet = std::chrono::seconds(30);
constexpr const char* kJournalSuffix = ".part";

// The saved values a match reads: the candy level, the streaks, the season position.
std::vector<std::string> PlayKeys() {
    std::vector<std::string> keys = {"Lv",         "WinCount",         "SeasonId",
                                     "LvInSeason", "AlivePlayerCount", "Vibrate"};
    for (const ModeRow& row : ModeTable::All()) keys.push_back("WinCountForAI_" + row.keyName);
    return keys;
}

// Writes all of `bytes`; false on an error.
bool WriteAll(int fd, std::string_view bytes) {
    // write() may take fewer bytes than it was given, so the loop goes on with the rest: 60 of 100
    // taken leaves 40 for the next call. An interrupted call is simply repeated.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A new private file (0600) holding `bytes`, made durable, then renamed over `to`.
bool WriteAtomically(const fs::path& to, std::string_view bytes) {
    fs::path tmp = to;
    // The temporary file sits beside `to`, because a rename replaces in one step only within a
    // file system.
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close() stands on the left so that it is called even when `ok` is already false.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, to, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// "20270103-142501-m02": when and what, so names sort by age.
std::string NewName(const fs::path& dir, int mode) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char modePart[16];
    std::snprintf(modePart, sizeof modePart, "-m%02d", mode);
    std::string base = std::string(stamp) + modePart;
    std::string name = base;
    std::error_code ec;
    // Both the finished name and the journal's are tried, so two matches of a mode in one second
    // get "...-m02" and "...-m02-2".
    for (int i = 2; fs::exists(dir / (name + kReplayExtension), ec) ||
                    fs::exists(dir / (name + kReplayExtension + kJournalSuffix), ec);
         ++i)
        name = base + "-" + std::to_string(i);
    return name;
}

}  // namespace

// One match being recorded, from Begin to Finish. The file descriptor belongs to it; Finish closes
// it early and sets -1, and the destructor closes it on the other paths.
struct ReplayRecorder::Journal {
    fs::path finalPath;
    fs::path journalPath;
    int fd = -1;
    bool failed = false;
    uint32_t frame = 0;
    // Empty until the first frame, which therefore always carries its frame time.
    std::optional<float> lastDelta;
    float lastTimeScale = 1.0f;
    std::vector<ReplayFrame> pending;
    double lastFlush = 0;
    uint32_t feedStart = 0;
    uint32_t resultFrame = 0;
    // No buffer stands behind it, so whatever is printed to it is dropped. It has to be declared
    // before `feed`, because members are built in that order and `feed` takes it in its
    // constructor.
    std::ostream quiet{nullptr};
    MatchFeed feed{quiet};  // tells when the match has its result, as the headless run sees it

    ~Journal() {
        if (fd >= 0) ::close(fd);
    }
};

ReplayRecorder::ReplayRecorder() = default;

ReplayRecorder::~ReplayRecorder() {
    Finish();
    if (ko::Engine::Exists()) ko::Engine::Current().GetSystem<ko::InputSystem>().SetTap(nullptr);
}

void ReplayRecorder::Start(const fs::path& dir, const ReplaySettings& settings) {
    std::error_code ec;
    if (!ko::CreatePrivateDirectories(dir, ec)) {
        ko::Debug::LogWarning("replays: cannot make " + dir.string() + " (" + ec.message() +
                              "); not recording");
        return;
    }
    dir_ = dir;
    settings_ = settings;
    on_ = true;
    RecoverJournals(dir_);
    ko::Engine::Current().GetSystem<ko::InputSystem>().SetTap(this);
}

void ReplayRecorder::OnSceneLoading(const std::string& name) {
    Finish();  // the scene that ends takes its match with it
    if (on_ && ModeTable::FindScene(name)) Begin(name);
}

// Has to run before the scene builds: the random states and the clock saved here are what
// ReplayPlayer puts back at the same point, in its own OnSceneLoading.
void ReplayRecorder::Begin(const std::string& scene) {
    const ModeRow* row = ModeTable::FindScene(scene);
    lastFile_.clear();  // the match before is not this one
    ko::Engine& engine = ko::Engine::Current();
    ReplayStart s;
    s.gameVersion = KNOCKOUT_VERSION;
    s.mode = row->Number();
    s.sceneName = scene;
    if (SeasonModeDirector* director = SeasonModeDirector::Instance) {
        s.season = true;
        s.seasonId = director->seasonInfo.season;
        s.levelInSeason = director->seasonInfo.lvInSeason;
        s.aliveCount = director->seasonInfo.alivePlayerCount;
    }
    s.seed = settings_.seed;
    s.autoplay = settings_.autoplay;
    s.adsOn = settings_.adsOn;
    s.language = static_cast<int>(LanguageSetting::mLanguage);
    ko::Random::State random = ko::Random::SaveState();
    s.randomState = random.engine;
    s.objectSeedState = random.objectSeed;
    s.randomSeeded = random.seeded;
    s.gameRandomState = GameUtil::random.SaveState();
    s.time = engine.time.time;
    s.unscaledTime = engine.time.unscaledTime;
    s.frameCount = engine.time.frameCount;
    s.timeScale = engine.time.timeScale;
    s.fixedAccumulator = engine.fixedAccumulator();
    s.firstDelta = engine.time.unscaledDeltaTime;
    ko::Store& store = ko::Prefs::Get();
    // A missing key is left out and not saved as 0, so the file keeps the difference.
    for (const std::string& key : PlayKeys())
        if (store.HasKey(key)) s.savedInts[key] = store.GetInt(key);
    if (store.HasKey("SeasonModeList")) s.savedStrings["SeasonModeList"] = store.GetString("SeasonModeList");

    auto j = std::make_unique<Journal>();
    std::string name = NewName(dir_, s.mode);
    j->finalPath = dir_ / (name + kReplayExtension);
    j->journalPath = dir_ / (name + kReplayExtension + kJournalSuffix);
    // O_EXCL makes the open fail instead of writing into a file that appeared after NewName
    // looked.
    j->fd = ::open(j->journalPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (j->fd < 0 || !WriteAll(j->fd, EncodeReplayHeader(s))) {
        ko::Debug::LogWarning("replays: cannot write " + j->journalPath.string() +
                              "; this match is not recorded");
        // `journal_` is still null here, so the other methods skip this match, and `j` closes the
        // file.
        return;
    }
    j->feed.Reset();
    j->lastFlush = engine.time.unscaledTime;
    j->lastTimeScale = s.timeScale;
    journal_ = std::move(j);
}

void ReplayRecorder::OnFrameInput(std::vector<ko::InputEvent>& events) {
    if (!journal_) return;
    Journal& j = *journal_;
    // Each frame is counted, also those left out below, since the numbers in the file are frame
    // numbers and not positions in a list.
    ++j.frame;
    ReplayFrame f;
    f.frame = j.frame;
    float dt = ko::Time::unscaledDeltaTime();
    // Exact comparison: at a steady 1/60 only frame 1 stores the time, and the next one is stored
    // when it changes. The chained assignment updates both copies.
    if (!j.lastDelta || *j.lastDelta != dt) f.delta = j.lastDelta = dt;
    float scale = ko::Time::timeScale();  // what this frame's time step was made with
    if (scale != j.lastTimeScale) f.timeScale = j.lastTimeScale = scale;
    f.events = events;
    for (ko::InputEvent& e : f.events) e.fromWindow = false;
    if (f.delta || f.timeScale || !f.events.empty()) j.pending.push_back(std::move(f));
    if (ko::Time::unscaledTime() - j.lastFlush >= kFlushSeconds) Flush();
}

void ReplayRecorder::MarkFeedStart() {
    if (journal_) journal_->feedStart = journal_->frame;
}

void ReplayRecorder::OnRender() {
    if (!journal_) return;
    // 0 stands for no result yet, so the first frame that sees one is kept.
    if (journal_->feed.result() && journal_->resultFrame == 0) journal_->resultFrame = journal_->frame;
}

void ReplayRecorder::Flush() {
    Journal& j = *journal_;
    j.lastFlush = ko::Time::unscaledTime();
    if (j.failed) return;
    // Written, not synced: a killed app's written bytes survive it, and a sync here would
    // stall a frame on the disk once a second. The finished file is synced before its rename.
    if (!WriteAll(j.fd, EncodeReplayFrames(j.pending, j.frame))) {
        // Half a chunk may now be in the file, and anything after it could not be decoded, so
        // nothing more is written.
        j.failed = true;
        ko::Debug::LogWarning("replays: writing " + j.journalPath.string() +
                              " failed; the rest is not recorded");
    }
    j.pending.clear();
}

void ReplayRecorder::Finish() {
    if (!journal_) return;
    // Taken out first, so a second Finish finds nothing to do.
    std::unique_ptr<Journal> j = std::move(journal_);
    if (!j->failed) {
        ReplayEnd how = j->feed.result() ? ReplayEnd::Result : ReplayEnd::CutShort;
        std::string line = j->feed.result() ? MatchFeed::ResultLine(*j->feed.result()) : std::string();
        // The end chunk follows the last frames and the sync comes before the rename, so a file
        // under its final name is complete on disk. A failure leaves the journal in place for
        // RecoverJournals.
        bool ok = WriteAll(j->fd, EncodeReplayFrames(j->pending, j->frame)) &&
                  WriteAll(j->fd, EncodeReplayEnd(j->frame, how, line, j->feedStart, j->resultFrame)) &&
                  ::fsync(j->fd) == 0;
        ::close(j->fd);
        j->fd = -1;
        std::error_code ec;
        if (ok) fs::rename(j->journalPath, j->finalPath, ec);
        if (ok && !ec) lastFile_ = j->finalPath;
    }
    Prune(dir_, kReplaysKept);
}

int ReplayRecorder::RecoverJournals(const fs::path& dir) {
    int recovered = 0;
    std::error_code ec;
    std::vector<fs::path> journals;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const fs::path& p = entry.path();
        if (p.extension() != kJournalSuffix || p.stem().extension() != kReplayExtension) continue;
        auto written = fs::last_write_time(p, ec);
        if (!ec && fs::file_time_type::clock::now() - written < kJournalQuiet) continue;
        journals.push_back(p);
    }
    for (const fs::path& p : journals) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The stem drops just ".part", which gives the name Finish would have used.
        fs::path finished = p.parent_path() / p.stem();
        try {
            ReplayFile file = DecodeReplayPrefix(bytes.str());
            // Decoding and encoding again turns the sound chunks into a whole file with an end
            // chunk.
            if (WriteAtomically(finished, EncodeReplay(file))) ++recovered;
        } catch (const ReplayError& e) {
            ko::Debug::LogWarning("replays: " + p.filename().string() + " cannot be recovered (" + e.what() +
                                  ")");
        }
        fs::remove(p, ec);
    }
    return recovered;
}

void ReplayRecorder::Prune(const fs::path& dir, int keep) {
    std::error_code ec;
    std::vector<fs::path> replays;
    // Journals end in ".part", so they neither count nor get removed.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == kReplayExtension) replays.push_back(entry.path());
    if (static_cast<int>(replays.size()) <= keep) return;
    // Oldest first: by the time each was finished, then by name.
    auto age = [&](const fs::path& p) { return std::make_pair(fs::last_write_time(p, ec), p); };
    std::sort(replays.begin(), replays.end(),
              [&](const fs::path& a, const fs::path& b) { return age(a) < age(b); });
    // With 5 replays and `keep` 3, i + 3 < 5 holds for 0 and 1, the two oldest.
    for (size_t i = 0; i + keep < replays.size(); ++i) fs::remove(replays[i], ec);
}
