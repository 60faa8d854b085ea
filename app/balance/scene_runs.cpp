/*
 * Plays matches by starting the given executable headless, one process per job, and reading what
 * it prints through a pipe. RunSceneJobs prepares a data folder for each child, keeps up to
 * `workers` of them running and waits on all their pipes in a single thread. When a pipe ends, the
 * child is reaped, its folder is removed, and ParseSceneRun turns the collected text into an
 * outcome that is added to the mode's row. That row must have its source set beforehand, since
 * opponents' fates are counted only where it is "scene".
 */
#include "app/balance/scene_runs.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/user_data_controller.h"
#include "platform/store/prefs.h"

extern char** environ;

namespace balance {

namespace fs = std::filesystem;

namespace {

// "[mm:ss.t] text" -> seconds and text; false for any other line.
bool StampedLine(const std::string& line, double& seconds, std::string& text) {
    // sscanf does not count %n in its result, so `used` staying 0 is what reveals a line that
    // breaks off before the closing bracket. "[01:05.3] go!" gives 65.3 seconds and "go!".
    int minutes = 0, whole = 0, tenths = 0, used = 0;
    if (std::sscanf(line.c_str(), "[%d:%d.%d] %n", &minutes, &whole, &tenths, &used) != 3 || used == 0)
        return false;
    seconds = minutes * 60 + whole + tenths / 10.0;
    text = line.substr(size_t(used));
    return true;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Removes a run's folder; a folder that cannot be removed is left, never a reason to stop.
void RemoveQuietly(const fs::path& dir) noexcept {
    if (dir.empty()) return;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// A fresh private data folder (mkdtemp: a new name, mode 0700, that no other user can have
// made or guessed first) whose saved streak puts the opponents at `level`. Empty on failure.
fs::path DataDirAt(GameMode mode, int level) {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    // mkdtemp writes the final name over the X's, so the pattern afterwards holds the folder's
    // path.
    std::string pattern = (base / "ko_balance_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    fs::path dir = pattern;
    // Writes the streak through this process's own Prefs, which must be closed again before the
    // child opens the same folder. Two wins make a level, so level 5 needs ten.
    ko::Prefs::Open(dir);
    UserDataController::ResetWinCountForAI(mode);
    for (int i = 0; i < level * 2; ++i) UserDataController::AddWinCountForAI(mode);
    ko::Prefs::Close();
    return dir;
}

// One live child: `fd` is the read end of its output pipe, `job` its index in the job list, and
// `out` the text received so far.
struct Running {
    pid_t pid;
    int fd;
    size_t job;
    fs::path dir;
    std::string out;
};

}  // namespace

SceneOutcome ParseSceneRun(const std::string& feed) {
    SceneOutcome o;
    std::istringstream in(feed);
    // Negative until the start signal has been read.
    double start = -1;
    for (std::string line; std::getline(in, line);) {
        char word[8] = {};
        int rank = 0, lobby = 0;
        // %7s leaves room for the terminating zero in the eight-byte buffer. A line such as
        // "result: win rank 1/30" sets the win, the rank and the lobby size.
        if (std::sscanf(line.c_str(), "result: %7s rank %d/%d", word, &rank, &lobby) == 3) {
            o.finished = true;
            o.win = std::string(word) == "win";
            o.rank = rank;
            o.lobby = lobby;
            continue;
        }
        double at = 0;
        std::string text;
        if (!StampedLine(line, at, text)) continue;
        // Times are kept relative to this line: a start at 5.0 and an elimination stamped 17.5 are
        // stored as 12.5.
        if (text == "go!") start = at;
        if (start < 0 || text.rfind("You ", 0) == 0) continue;  // before the start, or the local player
        if (EndsWith(text, " was eliminated"))
            o.eliminations.push_back(at - start);
        else if (EndsWith(text, " survived"))
            o.survivals.push_back(at - start);
    }
    return o;
}

void RunSceneJobs(const std::string& executable, const std::vector<SceneJob>& jobs, int workers, Report& into,
                  const std::function<void()>& progress) {
    std::vector<Running> running;
    size_t next = 0;
    auto launch = [&](size_t j) {
        const SceneJob& job = jobs[j];
        fs::path dir = DataDirAt(static_cast<GameMode>(job.mode), job.aiLevel);
        // A job that cannot be started is passed over: it adds nothing to the report and does not
        // call `progress`.
        if (dir.empty()) return;
        std::vector<std::string> args{executable,   "--headless",
                                      "--mode",     std::to_string(job.mode),
                                      "--seed",     std::to_string(job.seed),
                                      "--data-dir", dir.string(),
                                      "--lang",     "English"};
        if (job.bot) args.push_back("--autoplay");
        // argv points into the strings of `args`, so nothing may be added to `args` from here on.
        // The list must end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) {
            RemoveQuietly(dir);
            return;
        }
        // The child carries these out in the order they are added: its stdout becomes the pipe,
        // its stderr is discarded, and the read end, which only the parent needs, is closed.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_t pid = 0;
        int failed = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its copy of the write end, or reading would never reach the
        // end of the output after the child exits.
        close(fds[1]);
        if (failed) {
            close(fds[0]);
            RemoveQuietly(dir);
            return;
        }
        running.push_back({pid, fds[0], j, dir, {}});
    };
    // Called once the pipe has ended. The exit status is not looked at; whether the run counts for
    // the player depends on a result line having been printed.
    auto finish = [&](Running& r) {
        int status = 0;
        waitpid(r.pid, &status, 0);
        RemoveQuietly(r.dir);
        const SceneJob& job = jobs[r.job];
        SceneOutcome o = ParseSceneRun(r.out);
        ModeReport& m = into[job.mode];
        m.mode = job.mode;
        if (o.finished) {
            PlayerResults& p = job.bot ? m.bot : m.idle;
            ++p.matches;
            p.wins += o.win ? 1 : 0;
            p.rankSum += o.rank;
        }
        // The opponents' fates from the scene where the scene decides them.
        if (m.source == "scene") {
            Fates& f = m.byLevel[size_t(job.aiLevel)];
            ++f.matches;
            f.eliminated += long(o.eliminations.size());
            f.survived += long(o.survivals.size());
            long decided = long(o.eliminations.size() + o.survivals.size());
            // The lobby includes the local player, hence the minus one: a lobby of 30 with 18
            // eliminated and 9 survived leaves 2 undecided. Without a result line the lobby is 0,
            // and the lower bound keeps the count from going negative.
            f.undecided += std::max(0L, long(o.lobby) - 1 - decided);
            for (double t : o.eliminations) ++m.eliminationsAt[size_t(SecondBin(t))];
            for (double t : o.survivals) ++m.finishesAt[size_t(SecondBin(t))];
        }
        if (progress) progress();
    };

    char buffer[4096];
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && int(running.size()) < std::max(1, workers)) launch(next++);
        // Reached with nothing running when the launches failed; the outer condition then decides
        // whether jobs remain.
        if (running.empty()) continue;
        // Rebuilt each round, so that polls[i] and running[i] are the same child.
        std::vector<pollfd> polls;
        for (const Running& r : running) polls.push_back({r.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) break;
        // Goes backwards because a finished child is erased from `running`; the entries still to
        // be visited keep their index.
        for (size_t i = polls.size(); i-- > 0;) {
            // A child that has exited with an empty pipe may report only POLLHUP, and it must
            // still be read to notice the end.
            if (!(polls[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(running[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                running[i].out.append(buffer, size_t(n));
                continue;
            }
            close(running[i].fd);
            finish(running[i]);
            running.erase(running.begin() + long(i));
        }
    }
}

}  // namespace balance
