/*
 * Plays matches of the modes' own simulations without a scene, spread over forked worker
 * processes. RunSimulatorJobs deals out the jobs, and each worker plays its share with
 * RunSimulatorMatch, sending a dot after each match and its whole findings as text at the end. The
 * parent turns the dots into progress calls and adds the findings to one Report. Separate
 * processes matter because a match seeds global random generators and changes the saved win count,
 * which matches side by side in one process would share.
 */
#include "app/balance/simulator_runs.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "core/game_util.h"
#include "core/mode_table.h"
#include "core/user_data_controller.h"
#include "match/fake_player_manager.h"
#include "platform/engine/engine.h"

namespace balance {

namespace {

// Room for the longest lobby and countdown on top of the match length.
constexpr double kSetupAllowance = 10;

// Sets the streak that the opponents' level follows from, two wins a level, so level 3 takes six.
// The reset comes first because a worker plays many matches in a row, and earlier wins would add
// up.
void SetAiLevel(GameMode mode, int level) {
    UserDataController::ResetWinCountForAI(mode);
    for (int i = 0; i < level * 2; ++i) UserDataController::AddWinCountForAI(mode);
}

// A worker's findings as text: one line per mode and level, one per mode's timelines.
std::string Serialise(const Report& report) {
    // Carries only the fates and the timelines; the name, the source and the players' results are
    // not sent. Deserialise reads the fields in this same order, so the two must change together.
    std::ostringstream out;
    for (const auto& [mode, r] : report) {
        for (int l = 0; l < kAiLevels; ++l) {
            const Fates& f = r.byLevel[size_t(l)];
            out << "F " << mode << ' ' << l << ' ' << f.matches << ' ' << f.survived << ' ' << f.eliminated
                << ' ' << f.undecided << '\n';
        }
        out << "T " << mode;
        for (long long n : r.eliminationsAt) out << ' ' << n;
        for (long long n : r.finishesAt) out << ' ' << n;
        out << '\n';
    }
    return out.str();
}

// Adds to what `into` already holds, so the findings of several workers for the same mode sum up.
void Deserialise(const std::string& text, Report& into) {
    std::istringstream in(text);
    for (std::string kind; in >> kind;) {
        int mode = 0;
        in >> mode;
        ModeReport& r = into[mode];
        r.mode = mode;
        if (kind == "F") {
            int level = 0;
            Fates f;
            in >> level >> f.matches >> f.survived >> f.eliminated >> f.undecided;
            // The fields have been read by now, so a level out of range is dropped without
            // upsetting the lines after it.
            if (level >= 0 && level < kAiLevels) r.byLevel[size_t(level)].Add(f);
        } else {
            ModeReport times;
            for (long long& n : times.eliminationsAt) in >> n;
            for (long long& n : times.finishesAt) in >> n;
            r.AddTimes(times);
        }
    }
}

// write may take fewer bytes than offered, so it is repeated from where it stopped. Returns false
// as soon as a call writes nothing or fails.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

bool SimulatorDecides(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    // A mode without a row in the table counts as not decided by the simulator.
    return row && row->simulation.decidesFates;
}

void RunSimulatorMatch(const SimJob& job, ModeReport& into) {
    ko::Engine engine;
    engine.settings.headless = true;
    // Both generators are seeded before anything of the match is created, so the same job draws
    // the same numbers.
    ko::Random::SetGlobalSeed(job.seed);
    GameUtil::random.Seed(job.seed);
    SetAiLevel(job.mode, job.aiLevel);

    auto& sim = ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
    sim.mode = job.mode;
    sim.RunPlayerJoinSimultor(1.0f);
    // Ends a match that never reports TimeOver. The allowance counts once for the time before the
    // match and once for after it: a mode of 60 seconds gets 80.
    const double limit = kSetupAllowance + sim.ModeTimeCount() + kSetupAllowance;
    double start = -1;
    std::vector<PlayerProgressState> seen;
    while (sim.gameState != FakeGameState::TimeOver && ko::Time::timeAsDouble() < limit) {
        engine.StepFrames(1);
        if (start < 0) {
            if (sim.gameState != FakeGameState::Running) continue;
            start = ko::Time::timeAsDouble();
            // Indexed by player id and filled with the state every opponent is taken to start in,
            // so that the first change away from it is noticed.
            seen.assign(sim.PlayerInfos().size(), PlayerProgressState::InChallenge);
        }
        // Records by id: the ranking reorders the list.
        for (const PlayerInfo* info : sim.PlayerInfos()) {
            // Passes over the local player, ids outside the list and players whose state is
            // unchanged, so a decision is counted in the frame it happens and not again in later
            // ones.
            if (info->isMine || size_t(info->id) >= seen.size() || info->state == seen[size_t(info->id)])
                continue;
            seen[size_t(info->id)] = info->state;
            double at = ko::Time::timeAsDouble() - start;
            if (info->state == PlayerProgressState::Lose) ++into.eliminationsAt[size_t(SecondBin(at))];
            if (info->state == PlayerProgressState::Win) ++into.finishesAt[size_t(SecondBin(at))];
        }
    }
    // The totals come from the final states, apart from the timelines gathered above. An opponent
    // who neither won nor lost by then is undecided.
    Fates& fates = into.byLevel[size_t(job.aiLevel)];
    ++fates.matches;
    for (const PlayerInfo* info : sim.PlayerInfos()) {
        if (info->isMine) continue;
        if (info->state == PlayerProgressState::Win)
            ++fates.survived;
        else if (info->state == PlayerProgressState::Lose)
            ++fates.eliminated;
        else
            ++fates.undecided;
    }
}

Report RunSimulatorJobs(const std::vector<SimJob>& jobs, int workers, const std::function<void()>& progress) {
    Report report;
    if (jobs.empty()) return report;
    // No more workers than jobs, so none is forked without work, and at least one.
    workers = std::max(1, std::min<int>(workers, int(jobs.size())));
    struct Worker {
        pid_t pid;
        int fd;
        std::string text;
    };
    std::vector<Worker> pool;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid == 0) {
            // The worker: every workers-th job, a dot per match, then its findings after a '#'.
            close(fds[0]);
            Report mine;
            // With 10 jobs and 4 workers, worker 1 plays jobs 1, 5 and 9. Each job falls to
            // exactly one worker without any talk between them.
            for (size_t j = size_t(w); j < jobs.size(); j += size_t(workers)) {
                ModeReport& r = mine[int(jobs[j].mode)];
                r.mode = int(jobs[j].mode);
                RunSimulatorMatch(jobs[j], r);
                if (!WriteAll(fds[1], ".")) _exit(1);
            }
            // _exit leaves without running the exit handlers or flushing the output buffers that
            // were copied from the parent by the fork, which could print their content twice.
            _exit(WriteAll(fds[1], "#" + Serialise(mine)) ? 0 : 1);
        }
        // With the parent's copy of the write end closed, read returns 0 once the worker is done.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        pool.push_back({pid, fds[0], {}});
    }
    std::vector<pollfd> polls;
    for (const Worker& w : pool) polls.push_back({w.fd, POLLIN, 0});
    size_t open = pool.size();
    char buffer[4096];
    while (open > 0) {
        if (poll(polls.data(), polls.size(), -1) < 0) break;
        for (size_t i = 0; i < pool.size(); ++i) {
            if (polls[i].fd < 0 || !(polls[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(polls[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(polls[i].fd);
                // poll skips negative descriptors, so a finished worker keeps its slot and
                // polls[i] still matches pool[i].
                polls[i].fd = -1;
                --open;
                continue;
            }
            Worker& w = pool[i];
            for (ssize_t k = 0; k < n; ++k) {
                // A read may end anywhere, so the state lies in `text`: it is empty until the '#'
                // arrives, and from then on every byte is kept. "..#F 3" gives two progress calls
                // and the text "#F 3".
                if (!w.text.empty() || buffer[k] == '#')
                    w.text.push_back(buffer[k]);
                else if (buffer[k] == '.' && progress)
                    progress();
            }
        }
    }
    for (Worker& w : pool) {
        int status = 0;
        waitpid(w.pid, &status, 0);
        // Cuts off the leading '#'. A worker that ended before sending its findings left no text
        // and adds nothing.
        if (!w.text.empty()) Deserialise(w.text.substr(1), report);
    }
    return report;
}

}  // namespace balance
