/*
 * Draws the report as four PNG pages when PLplot is compiled in, and otherwise only explains in
 * problem why there are none. WritePlots collects each chart's data from the Report, leaves out
 * modes with nothing to show, and hands the rest to a Chart. Building a Chart opens its page and
 * sets the axes, so the ranges must be known first. Lines, bars and labels come next and the key
 * last, because the key replaces the coordinate system they use.
 */
#include "app/balance/balance_plots.h"

#include <algorithm>
#include <array>
#include <vector>

#ifdef KNOCKOUT_HAVE_PLPLOT
#include <plplot/plstream.h>
#endif

namespace balance {

#ifndef KNOCKOUT_HAVE_PLPLOT

bool CanPlot() {
    return false;
}

std::vector<std::filesystem::path> WritePlots(const Report&, const std::filesystem::path&,
                                              std::string& problem) {
    problem =
        "this build has no PLplot: install libplplot-dev and plplot-driver-cairo (scripts/balance does) and "
        "build again for the charts";
    return {};
}

#else

namespace {

// Eleven colours that tell modes apart on white, then black for text and axes.
constexpr std::array<std::array<int, 3>, 13> kPalette = {{
    {255, 255, 255},
    {30, 30, 30},
    {31, 119, 180},
    {255, 127, 14},
    {44, 160, 44},
    {214, 39, 40},
    {148, 103, 189},
    {140, 86, 75},
    {227, 119, 194},
    {127, 127, 127},
    {188, 189, 34},
    {23, 190, 207},
    {0, 0, 128},
}};
constexpr int kInk = 1;
constexpr int kFirstSeries = 2;

// Colours 0 and 1 are paper and ink, which leaves 11 for series; the twelfth series, i = 11,
// starts again at colour 2.
int SeriesColour(size_t i) {
    return kFirstSeries + int(i % (kPalette.size() - kFirstSeries));
}

// One chart: a PNG page with white paper and the palette set.
class Chart {
public:
    Chart(const std::filesystem::path& file, const char* title, const char* x, const char* y, double x0,
          double x1, double y0, double y1, bool numberedX = true) {
        std::array<PLINT, kPalette.size()> r{}, g{}, b{};
        for (size_t i = 0; i < kPalette.size(); ++i) {
            r[i] = kPalette[i][0];
            g[i] = kPalette[i][1];
            b[i] = kPalette[i][2];
        }
        // Palette, device, file name and page size are settings PLplot takes before init; the
        // drawing calls need the open page after it.
        pls_.scmap0(r.data(), g.data(), b.data(), PLINT(kPalette.size()));
        pls_.sdev("pngcairo");
        pls_.sfnam(file.c_str());
        pls_.spage(0, 0, 1400, 900, 0, 0);
        pls_.init();
        pls_.adv(0);
        pls_.col0(kInk);
        pls_.schr(0, 0.9);
        pls_.vpor(0.08, 0.66, 0.12, 0.9);
        pls_.wind(x0, x1, y0, y1);
        // The n option writes numbers along an axis. The bar chart goes without them on x, and
        // TickLabel puts the mode numbers there.
        pls_.box(numberedX ? "bcnst" : "bc", 0, 0, "bcnstv", 0, 0);
        pls_.lab(x, y, title);
        x0_ = x0;
        x1_ = x1;
        y1_ = y1;
        y0_ = y0;
    }

    void Line(const std::vector<double>& x, const std::vector<double>& y, int colour, bool points) {
        if (x.empty()) return;
        pls_.col0(colour);
        pls_.width(2.5);
        pls_.line(PLINT(x.size()), x.data(), y.data());
        if (points) pls_.poin(PLINT(x.size()), x.data(), y.data(), 17);
        // Width and ink are restored so that whatever is drawn next does not inherit the series'
        // style.
        pls_.width(1);
        pls_.col0(kInk);
    }

    // A bar with its value written above it.
    void Bar(double x0, double x1, double height, int colour, const std::string& value) {
        std::array<PLFLT, 4> xs{x0, x1, x1, x0}, ys{y0_, y0_, height, height};
        pls_.col0(colour);
        pls_.fill(4, xs.data(), ys.data());
        pls_.col0(kInk);
        pls_.schr(0, 0.6);
        // The value sits 2.5% of the window's height above the bar: in a window from 0 to 1.1, a
        // full bar's text is at 1.0275, still inside the frame.
        pls_.ptex((x0 + x1) / 2, height + (y1_ - y0_) * 0.025, 1, 0, 0.5, value.c_str());
        pls_.schr(0, 0.9);
    }

    // A text under the x axis at x (the modes' names of a bar chart).
    void TickLabel(double x, const std::string& text) {
        pls_.col0(kInk);
        // mtex wants the position as a fraction of the plot's width: with five modes, x = 0.5
        // becomes 0.1.
        pls_.mtex("b", 1.5, (x - x0_) / (x1_ - x0_), 0.5, text.c_str());
    }

    // The key, right of the plot, one row per series.
    void Key(const std::vector<std::pair<std::string, int> >& rows) {
        // From here on the coordinates are the key's own 0 to 1, so Line, Bar and TickLabel would
        // land in the wrong place after this call.
        pls_.vpor(0.69, 0.99, 0.12, 0.9);
        pls_.wind(0, 1, 0, 1);
        pls_.schr(0, 0.8);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Row 0 sits at 0.97 and row 16 at 0.01, so 17 rows fit.
            double y = 0.97 - 0.06 * double(i);
            std::array<PLFLT, 2> xs{0.02, 0.16}, ys{y, y};
            pls_.col0(rows[i].second);
            pls_.width(4);
            pls_.line(2, xs.data(), ys.data());
            pls_.width(1);
            pls_.col0(kInk);
            pls_.ptex(0.2, y, 1, 0, 0, rows[i].first.c_str());
        }
    }

private:
    plstream pls_;
    double x0_ = 0, x1_ = 1, y0_ = 0, y1_ = 1;
};

std::string Label(const ModeReport& r) {
    return std::to_string(r.mode) + " " + r.name;
}

// A timeline as the share of a mode's events per second.
std::vector<double> Shares(const std::array<long long, kSeconds>& counts) {
    long long total = 0;
    for (long long n : counts) total += n;
    std::vector<double> out(kSeconds, 0);
    // All zeros tells Timeline to leave the mode out.
    if (total == 0) return out;
    for (int i = 0; i < kSeconds; ++i) out[size_t(i)] = double(counts[size_t(i)]) / double(total);
    return out;
}

// The top of the y axis: the highest value, or atLeast if that is higher, plus a tenth. The floor
// keeps the axis from collapsing when there is no series: 0.05 gives 0.055.
double Peak(const std::vector<std::vector<double> >& series, double atLeast) {
    double top = atLeast;
    for (const auto& s : series)
        for (double v : s) top = std::max(top, v);
    return top * 1.1;
}

// The member pointer picks which of a mode's two timelines to draw, so both charts share this
// code. series and shown run in step: the same index gives the curve and its mode.
void Timeline(const Report& report, const std::filesystem::path& file, const char* title,
              std::array<long long, kSeconds> ModeReport::*counts) {
    std::vector<double> x(kSeconds);
    // Each second's share is drawn at the middle of its bin, so second 0 is at 0.5.
    for (int i = 0; i < kSeconds; ++i) x[size_t(i)] = i + 0.5;
    std::vector<std::vector<double> > series;
    std::vector<const ModeReport*> shown;
    for (const auto& [mode, r] : report) {
        std::vector<double> s = Shares(r.*counts);
        if (std::all_of(s.begin(), s.end(), [](double v) { return v == 0; })) continue;
        series.push_back(std::move(s));
        shown.push_back(&r);
    }
    Chart chart(file, title, "seconds since the start signal", "share of the mode's events in that second", 0,
                kSeconds, 0, Peak(series, 0.05));
    std::vector<std::pair<std::string, int> > key;
    for (size_t i = 0; i < series.size(); ++i) {
        chart.Line(x, series[i], SeriesColour(i), false);
        key.emplace_back(Label(*shown[i]), SeriesColour(i));
    }
    chart.Key(key);
}

}  // namespace

bool CanPlot() {
    return true;
}

std::vector<std::filesystem::path> WritePlots(const Report& report, const std::filesystem::path& dir,
                                              std::string& problem) {
    std::vector<std::filesystem::path> written;
    problem.clear();
    {
        std::filesystem::path file = dir / "survival_by_ai_level.png";
        Chart chart(file, "Opponents' survival against the player's streak",
                    "opponents' AI level (two wins a level)", "share of opponents who survive", -0.2,
                    kAiLevels - 0.8, 0, 1.05);
        std::vector<std::pair<std::string, int> > key;
        size_t i = 0;
        for (const auto& [mode, r] : report) {
            std::vector<double> x, y;
            for (int l = 0; l < kAiLevels; ++l) {
                // A level without opponents has no rate; the line then joins its neighbours
                // directly.
                if (r.byLevel[size_t(l)].Opponents() == 0) continue;
                x.push_back(l);
                y.push_back(r.byLevel[size_t(l)].SurvivalRate());
            }
            if (x.empty()) continue;
            chart.Line(x, y, SeriesColour(i), true);
            key.emplace_back(Label(r) + (r.source == "scene" ? " (scene)" : ""), SeriesColour(i));
            ++i;
        }
        chart.Key(key);
        written.push_back(file);
    }
    Timeline(report, dir / "elimination_times.png", "When opponents are eliminated",
             &ModeReport::eliminationsAt);
    written.push_back(dir / "elimination_times.png");
    Timeline(report, dir / "finish_times.png", "When opponents finish (survive)", &ModeReport::finishesAt);
    written.push_back(dir / "finish_times.png");
    {
        std::filesystem::path file = dir / "bot_and_idle.png";
        std::vector<const ModeReport*> played;
        for (const auto& [mode, r] : report)
            if (r.bot.matches || r.idle.matches) played.push_back(&r);
        long long each = played.empty() ? 0 : played.front()->bot.matches;
        std::string title =
            "The local player: the bot and an idle player (" + std::to_string(each) + " matches each)";
        // At least one slot, since a window of zero width cannot be scaled.
        Chart chart(file, title.c_str(), "mode", "share of matches won", 0,
                    double(std::max<size_t>(1, played.size())), 0, 1.1, false);
        auto percent = [](const PlayerResults& p) {
            return std::to_string(int(p.WinRate() * 100 + 0.5)) + "%";
        };
        // Each mode has a slot one unit wide, with the two bars either side of its middle and the
        // mode number under it. The two colours must match those given to Key below.
        for (size_t i = 0; i < played.size(); ++i) {
            double x = double(i);
            chart.Bar(x + 0.08, x + 0.48, played[i]->bot.WinRate(), kFirstSeries + 2,
                      percent(played[i]->bot));
            chart.Bar(x + 0.52, x + 0.92, played[i]->idle.WinRate(), kFirstSeries + 7,
                      percent(played[i]->idle));
            chart.TickLabel(x + 0.5, std::to_string(played[i]->mode));
        }
        chart.Key({{"bot (--autoplay)", kFirstSeries + 2}, {"idle player", kFirstSeries + 7}});
        // The empty page is still drawn and listed.
        if (played.empty()) problem = "no mode with a scene was played: the bot chart is empty";
        written.push_back(file);
    }
    return written;
}

#endif

}  // namespace balance
