/*
 * Runs a balance report from start to end. RunBalanceCommand checks the output folder, looks up
 * the modes' names, builds one job list for the simulators and one for the scenes, has other
 * processes play them, then writes tables and charts and prints a summary. All results meet in one
 * Report keyed by mode number. Its rows get their source before any job runs, because the scene
 * runs read it to decide whether to count the opponents' fates. Simulator results come back in a
 * Report of their own and are merged in, while scene runs write straight into the shared one.
 */
#include "app/balance/balance_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <thread>

#include "app/balance/balance_plots.h"
#include "app/balance/scene_runs.h"
#include "app/balance/simulator_runs.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "platform/engine/engine.h"

namespace balance {

namespace {

namespace fs = std::filesystem;

// The game's modes: those on the home or with a scene (the row without a stage is left out).
std::vector<const ModeRow*> Modes() {
    // The pointers lead into the mode table itself, so the table must outlive the returned list.
    std::vector<const ModeRow*> modes;
    for (const ModeRow& row : ModeTable::All())
        if (row.homePage != 0 || row.HasScene()) modes.push_back(&row);
    return modes;
}

// Gives the same seed for the same run, mode and match, so a report can be repeated. Seed 1, mode
// 2, match 3 gives 1000003 + 20014 + 3 = 1020020. The arithmetic is unsigned, so a large seed
// wraps around instead of overflowing.
unsigned MatchSeed(unsigned seed, int mode, int k) {
    return seed * 1000003u + unsigned(mode) * 10007u + unsigned(k);
}

// A bar on a terminal, redrawn in place; nothing elsewhere.
class ProgressBar {
public:
    explicit ProgressBar(long long total) : total_(total), on_(isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() {
        // Ends the bar's line so that the next output starts on a fresh one; without a drawn bar
        // there is nothing to end.
        if (on_ && shown_) std::cerr << '\n';
    }
    void Step(const char* phase) {
        ++done_;
        if (!on_) return;
        auto now = std::chrono::steady_clock::now();
        // Redraws at most every 100 ms, except for the step that reaches the total, so a completed
        // run shows 100%.
        if (done_ < total_ && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        shown_ = true;
        const int width = 40;
        // With 50 of 200 done this is 40 * 50 / 200 = 10 marks and 30 dots. A total of 0 shows a
        // full bar instead of dividing by zero. done_ must not pass total_, or the count of dots
        // would turn negative.
        int filled = total_ ? int(width * done_ / total_) : width;
        std::cerr << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(width - filled), '.')
                  << "] " << std::setw(3) << (total_ ? 100 * done_ / total_ : 100) << "% " << done_ << "/"
                  << total_ << "  " << phase << "   " << std::flush;
    }

private:
    long long total_, done_ = 0;
    bool on_, shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// A text cell as CSV wants it: quoted when it holds a comma, a quote or a line break.
std::string Cell(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside a quoted cell is doubled: say "hi" becomes "say ""hi""".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The tables that were written in full, by name.
std::vector<std::string> WriteCsvs(const Report& report, const fs::path& dir) {
    std::ofstream survival(dir / "survival.csv"), elim(dir / "eliminations.csv"), fin(dir / "finishes.csv"),
        players(dir / "players.csv");
    survival
        << "mode,name,source,ai_level,boost,matches,opponents,survived,eliminated,undecided,survival_rate\n";
    elim << "mode,name,second,eliminations,share\n";
    fin << "mode,name,second,finishes,share\n";
    players << "mode,name,player,matches,wins,win_rate,mean_rank\n";
    // Named, not structured, bindings: clang before 16 cannot capture the latter in a lambda.
    for (const auto& entry : report) {
        const int mode = entry.first;
        const ModeReport& r = entry.second;
        for (int l = 0; l < kAiLevels; ++l) {
            const Fates& f = r.byLevel[size_t(l)];
            // A level that no match was played at gets no row, rather than a row of zeros.
            if (!f.matches) continue;
            survival << mode << ',' << Cell(r.name) << ',' << r.source << ',' << l << ',' << 0.08 * l << ','
                     << f.matches << ',' << f.Opponents() << ',' << f.survived << ',' << f.eliminated << ','
                     << f.undecided << ',' << f.SurvivalRate() << '\n';
        }
        // Writes a row for each second that has a count. The share is of this mode's own total, so
        // 3 of 12 gives 0.25; skipping empty seconds also means the total is above zero whenever
        // it divides.
        auto timeline = [&](std::ofstream& file, const std::array<long long, kSeconds>& counts) {
            long long total = 0;
            for (long long n : counts) total += n;
            for (int s = 0; s < kSeconds; ++s)
                if (counts[size_t(s)])
                    file << mode << ',' << Cell(r.name) << ',' << s << ',' << counts[size_t(s)] << ','
                         << double(counts[size_t(s)]) / double(total) << '\n';
        };
        timeline(elim, r.eliminationsAt);
        timeline(fin, r.finishesAt);
        for (auto [who, p] : {std::pair{"bot", &r.bot}, std::pair{"idle", &r.idle}})
            if (p->matches)
                players << mode << ',' << Cell(r.name) << ',' << who << ',' << p->matches << ',' << p->wins
                        << ',' << p->WinRate() << ',' << p->MeanRank() << '\n';
    }
    std::vector<std::string> written;
    for (auto [name, file] : {std::pair{"survival.csv", &survival}, std::pair{"eliminations.csv", &elim},
                              std::pair{"finishes.csv", &fin}, std::pair{"players.csv", &players}}) {
        // Closing flushes what is still buffered, so a full disk shows up in good() only after it.
        // A file that never opened fails here too.
        file->close();
        if (file->good()) written.push_back(name);
    }
    return written;
}

// A folder the report can be written into, checked before any match is played.
std::optional<std::string> UnwritableFolder(const fs::path& dir) {
    // Returns the problem as text, or nothing when the folder can be used. A folder that exists
    // already is no error.
    std::error_code error;
    fs::create_directories(dir, error);
    if (error || !fs::is_directory(dir))
        return "cannot make the folder " + dir.string() + " (" + error.message() + ")";
    // Tries a real write by creating a file. mkstemp fills in the X's in place, hence the writable
    // string, and picks an unused name, so no file already there is touched.
    std::string probe = (dir / ".write-check-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) return "cannot write into the folder " + dir.string() + " (" + std::strerror(errno) + ")";
    close(fd);
    unlink(probe.c_str());
    return std::nullopt;
}

// Pads to six characters so that columns line up: 0.5 gives " 50.0%" and 1 gives "100.0%".
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.1f%%", share * 100);
    return text;
}

// The second by which half of the mode's eliminations have happened.
std::string MedianSecond(const std::array<long long, kSeconds>& counts) {
    long long total = 0;
    for (long long n : counts) total += n;
    if (!total) return "    -";
    long long seen = 0;
    for (int s = 0; s < kSeconds; ++s) {
        seen += counts[size_t(s)];
        // Doubling the running count avoids halving an odd total. With 1, 2 and 1 eliminations at
        // seconds 10, 20 and 30, the total is 4; at 20 the running count is 3 and 6 >= 4, so the
        // answer is 20.
        if (2 * seen >= total) {
            char text[16];
            std::snprintf(text, sizeof text, "%4ds", s);
            return text;
        }
    }
    return "    -";
}

void PrintSummary(const Report& report, std::ostream& out) {
    out << "mode                         source     survival L0  survival L5  half out by  bot wins   idle "
           "wins\n";
    for (const auto& entry : report) {
        const ModeReport& r = entry.second;
        std::string name = std::to_string(entry.first) + " " + r.name;
        // Pads short names to 28 characters but never cuts a long one, which pushes its row to the
        // right instead.
        name.resize(std::max<size_t>(name.size(), 28), ' ');
        // A dash sets a level without any counted opponents apart from a real survival rate of 0%.
        auto level = [&](int l) {
            return r.byLevel[size_t(l)].Opponents() ? Percent(r.byLevel[size_t(l)].SurvivalRate()) : "     -";
        };
        auto player = [](const PlayerResults& p) {
            return p.matches ? Percent(p.WinRate()) + " of " + std::to_string(p.matches) : std::string("-");
        };
        // setw holds for one value only, but left and right stay set on the stream, so the row
        // switches back to right at its end.
        out << name << ' ' << std::left << std::setw(10) << r.source << std::right << ' ' << std::setw(11)
            << level(0) << "  " << std::setw(11) << level(kAiLevels - 1) << "  " << std::setw(11)
            << MedianSecond(r.eliminationsAt) << "  " << std::left << std::setw(11) << player(r.bot)
            << player(r.idle) << std::right << '\n';
    }
}

}  // namespace

}  // namespace balance

// Returns 1 when the folder cannot be used or a table is missing. A problem with the charts is
// printed to `err` but does not change the status.
int RunBalanceCommand(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    using namespace balance;
    const auto started = std::chrono::steady_clock::now();
    if (auto problem = UnwritableFolder(options.outDir)) {
        err << "balance: " << *problem << "\n";
        return 1;
    }
    // hardware_concurrency may return 0 when the core count is unknown, so at least one worker is
    // used.
    int workers =
        options.workers > 0 ? options.workers : int(std::max(1u, std::thread::hardware_concurrency()));
    std::map<int, std::string> names;
    {
        // The names are copied out and the engine is gone at the end of this block, before the
        // simulator workers are forked; those build an engine of their own for each match.
        ko::Engine engine;  // only for the language table
        ko::Resources::SetAssetsDir(options.assetsDir);
        LanguageSetting::SetLanguage(Localize::English);
        LanguageSetting::GetUILocalDataToDic();
        for (const ModeRow* row : Modes())
            names[row->Number()] = LanguageSetting::GetString("ModeName_" + std::to_string(row->Number()));
    }

    Report report;
    std::vector<SimJob> simJobs;
    std::vector<SceneJob> sceneJobs;
    // A smaller sample in the scenes: each match is a whole headless game.
    const int sceneMatches =
        options.sceneMatches >= 0 ? options.sceneMatches : std::clamp(options.matches / 500, 2, 40);
    for (const ModeRow* row : Modes()) {
        ModeReport& r = report[row->Number()];
        r.mode = row->Number();
        r.name = names[r.mode];
        r.source = SimulatorDecides(row->mode) ? "simulator" : "scene";
        // Levels take turns by match number, so they are sampled evenly: 1000 matches give levels
        // 0 to 3 167 each and levels 4 and 5 166 each.
        if (r.source == "simulator")
            for (int k = 0; k < options.matches; ++k)
                simJobs.push_back({row->mode, k % kAiLevels, MatchSeed(options.seed, r.mode, k)});
        // The bot and the idle player get the same seed and level for the same k, so their results
        // compare like with like. With 10000 matches and no explicit sceneMatches, the clamp gives
        // 20, which makes 40 runs per mode.
        if (row->HasScene())
            for (int k = 0; k < sceneMatches; ++k)
                for (bool bot : {true, false})
                    sceneJobs.push_back({r.mode, bot, k % kAiLevels, MatchSeed(options.seed, r.mode, k)});
    }

    {
        // The bar lives only in this block, so its line is ended before the summary is printed.
        ProgressBar bar(long(simJobs.size() + sceneJobs.size()));
        Report simulated = RunSimulatorJobs(simJobs, workers, [&] { bar.Step("simulators"); });
        // Only fates and times are added: the simulated rows carry no name or source, so replacing
        // the rows would lose both.
        for (auto& [mode, s] : simulated) {
            ModeReport& r = report[mode];
            for (int l = 0; l < kAiLevels; ++l) r.byLevel[size_t(l)].Add(s.byLevel[size_t(l)]);
            r.AddTimes(s);
        }
        RunSceneJobs(options.executable.string(), sceneJobs, workers, report, [&] { bar.Step("scenes"); });
    }

    const std::vector<std::string> tables = WriteCsvs(report, options.outDir);
    std::string problem;
    std::vector<fs::path> charts = WritePlots(report, options.outDir, problem);
    std::error_code missing;
    // Drops paths with no file behind them. The error_code overload keeps a failed lookup from
    // throwing.
    std::erase_if(charts, [&](const fs::path& chart) { return !fs::is_regular_file(chart, missing); });
    PrintSummary(report, out);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "balance: " << simJobs.size() << " simulated and " << sceneJobs.size() << " scene matches in "
        << std::fixed << std::setprecision(1) << seconds << " s";
    // Only what is there is named.
    if (!tables.empty() || !charts.empty()) {
        out << ";";
        if (!tables.empty()) out << " tables";
        for (const std::string& table : tables) out << ' ' << table;
        if (!tables.empty() && !charts.empty()) out << ",";
        if (!charts.empty()) out << " charts";
        for (const fs::path& chart : charts) out << ' ' << chart.filename().string();
        out << " in " << options.outDir.string();
    }
    out << "\n";
    // Four is the number of files WriteCsvs opens; a new table there must change this count and
    // the message below.
    const bool allTables = tables.size() == 4;
    if (!allTables)
        err << "balance: could not write " << 4 - tables.size() << " of the 4 tables into "
            << options.outDir.string() << "\n";
    if (!problem.empty()) err << "balance: " << problem << "\n";
    return allTables ? 0 : 1;
}
