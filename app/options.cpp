/*
 * Turns the argument list into an Options value, or into an exit code when the program should end
 * at once. ParseOptions declares each option on a CLI11 app, bound to the field it fills and
 * guarded by one of the validators above it, then adds the rules on which options need or exclude
 * each other. With everything declared, it scans for options swallowed as values, runs the parser
 * and maps its exceptions to text: 0 for help and version, 2 for a refusal. Rules that compare two
 * parsed values come last, because a validator sees one value at a time.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/localize.h"

#ifndef KNOCKOUT_VERSION
#define KNOCKOUT_VERSION "dev"
#endif

namespace {

constexpr long long kMaxFrames = 1'000'000'000;  // over half a year at 60 frames a second
// Well within int, the type of the field that --soak fills.
constexpr long long kMaxSoakMatches = 100'000;

// A bad value is named back, cut short: the line stays one short line.
std::string Got(const std::string& text) {
    // Said in words, since a pair of quotes with nothing between them is easy to miss.
    if (text.empty()) return " (got an empty value)";
    constexpr size_t kShown = 24;
    // Exactly 24 characters still print whole; from 25 on, the first 24 are followed by three
    // dots.
    return " (got '" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "')";
}

// Plain decimal digits within [min, max].
CLI::Validator WholeNumber(long long min, long long max, const std::string& what) {
    // Built now and copied into the lambda with the bounds, because the check runs at parse time,
    // after this function has returned.
    std::string wanted = "wants " + what + " from " + std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            // Reading stops at the first character that does not fit: "12x" gives 12 with `stop`
            // on the x, so `stop` must be compared with the end. A number too large for long long
            // comes back through `ec`.
            auto [stop, ec] = std::from_chars(text.data(), end, value);
            // No sign, no spaces, no leading zero (the parser would read "011" as octal).
            bool digits = !text.empty() && (text.size() == 1 || text[0] != '0') &&
                          std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || ec != std::errc() || stop != end || value < min || value > max)
                return wanted + Got(text);
            // For CLI11 an empty string accepts the value; other text becomes the message of a
            // ValidationError.
            return {};
        },
        "N");
}

// A finite number of seconds: above 0, or 0 and above when `zeroToo`. "nan" and "inf" read as
// numbers but would make a run that never ends.
CLI::Validator Seconds(bool zeroToo) {
    // The closing example fits both forms, as 30 is above 0.
    std::string wanted =
        std::string("wants a number of seconds ") + (zeroToo ? "of 0 or more" : "above 0") + ", such as 30";
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            auto [stop, ec] = std::from_chars(text.data(), end, value);
            // The whole text has to be used up, so "5s" is refused. "0" passes for --at and
            // --from, which name a moment, but not for --max-seconds or --to, where it would leave
            // nothing to run or show.
            bool ok = !text.empty() && ec == std::errc() && stop == end && std::isfinite(value) &&
                      (zeroToo ? value >= 0 : value > 0);
            return ok ? std::string() : wanted + Got(text);
        },
        "S");
}

// An empty path or name would silently mean "the default" (for --data-dir: the player's own
// saved data).
CLI::Validator NotEmpty(const std::string& what) {
    // The empty description keeps CLI11 from adding anything to the type name in the help, so a
    // directory option shows just DIR.
    return CLI::Validator(
        [=](std::string& text) -> std::string { return text.empty() ? "wants " + what + Got(text) : ""; },
        "");
}

// Joins the names for both the --lang help and its refusal, so the two list the same languages.
std::string LanguageList() {
    std::string names;
    // Walks the Localize values by number, so this bound has to follow the enum when a language is
    // added.
    for (int i = 0; i <= 10; ++i) {
        if (!names.empty()) names += ", ";
        names += std::string(LocalizeName(static_cast<Localize>(i)));
    }
    return names;
}

// A value that starts with "--" is the next option, not a value: `--data-dir --autoplay` would
// otherwise make a folder named "--autoplay" and drop the bot.
std::optional<std::string> OptionTakenAsValue(const CLI::App& app, const std::vector<std::string>& args) {
    // Looks the name up among the declared long names, which CLI11 stores without dashes. Flags
    // expect no items and give false, so `--headless --autoplay` passes; an unknown name also
    // gives false and is left for the parser to report.
    auto takesValue = [&](const std::string& name) {
        for (const CLI::Option* option : app.get_options())
            for (const std::string& longName : option->get_lnames())
                if (longName == name) return option->get_items_expected_min() > 0;
        return false;
    };
    // Starts at 1 to step over the program name.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After a bare "--" the parser takes the rest as positional, so nothing there can be an
        // option's value.
        if (arg == "--") break;
        if (arg.rfind("--", 0) != 0) continue;
        size_t equals = arg.find('=');
        // For "--seed=5" the equals sign is at 6, so four characters from position 2 give "seed".
        std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (!takesValue(name)) continue;
        // The value is the text after the equals sign, else the next argument. An option that ends
        // the line gets an empty string here, which passes, and the parser reports the missing
        // value.
        std::string value = equals != std::string::npos ? arg.substr(equals + 1)
                            : i + 1 < args.size()       ? args[i + 1]
                                                        : "";
        if (value.rfind("--", 0) == 0)
            return "--" + name + " has no value: '" + value.substr(0, 24) +
                   "' is taken for an option (a value cannot start with \"--\")";
    }
    return std::nullopt;
}

}  // namespace

// An empty `exitCode` in the result means the run may go on. Check it before using the options:
// after a refusal some of the fields may already be filled.
ParseResult ParseOptions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParseResult result;
    // The app keeps references to these fields and writes through them while parsing, so `result`
    // has to stay in place until then.
    Options& o = result.options;
    CLI::App app{"Knockout: a party game of elimination rounds.", "knockout"};
    // The parser answers this flag by throwing CallForVersion with this text, which is caught
    // below.
    app.set_version_flag("--version", std::string("knockout ") + KNOCKOUT_VERSION);

    auto* headless = app.add_flag("--headless", o.headless, "No window: fixed 1/60 s frames, text output");
    // The bound is the largest unsigned, so a value that passes the check fits the field it is
    // converted into.
    app.add_option("--seed", o.seed, "Seed every random source (reproducible runs)")
        ->check(WholeNumber(0, std::numeric_limits<unsigned>::max(), "a whole number"));
    app.add_option("--data-dir", o.dataDir, "Where the saved data lives")
        ->type_name("DIR")
        ->check(NotEmpty("a directory"));
    app.add_option("--assets", o.assetsDir, "Where the content files are found")
        ->type_name("DIR")
        ->check(NotEmpty("a directory"));
    app.add_option("--lang", o.lang, "Interface language for this run: " + LanguageList())
        ->type_name("NAME")
        ->check([](const std::string& v) {
            return LocalizeFromName(v) ? std::string() : "wants one of " + LanguageList() + Got(v);
        });
    auto* scene = app.add_option("--scene", o.scene, "Start in this scene instead of the boot scene")
                      ->type_name("NAME")
                      ->check(NotEmpty("a scene name"));
    auto* mode = app.add_option("--mode", o.mode, "Start a match of game mode N at once (1-10, 12)")
                     ->check(WholeNumber(1, 12, "a game mode number"));
    auto* season = app.add_flag("--season", o.season, "Start the season mode at once");
    // Given without --season, this raises a ParseError, which ends in the general handler with the
    // usage.
    app.add_option("--from-season", o.fromSeason,
                   "With --season: start season N afresh at its first level (for scripts; it is saved)")
        ->check(WholeNumber(1, 1000000, "a season number"))
        ->needs(season);
    app.add_option("--seasons", o.seasons, "With --season, headless: play K seasons in a row (default 1)")
        ->check(WholeNumber(1, 1000, "a number of seasons"))
        ->needs(season);
    auto* autoplay = app.add_flag("--autoplay", o.autoplay, "The built-in bot plays the local player");
    auto* simulate =
        app.add_option("--simulate", o.simulate, "Headless: only the lobby and mode N's progress simulation")
            ->check(WholeNumber(1, 12, "a game mode number"));
    auto* frames = app.add_option("--frames", o.frames, "Stop after N frames")
                       ->check(WholeNumber(1, kMaxFrames, "a number of frames"));
    auto* maxSeconds = app.add_option("--max-seconds", o.maxSeconds, "Stop after S seconds of game time")
                           ->check(Seconds(false));
    auto* shot = app.add_option("--screenshot", o.screenshot, "Write a PNG of the window, then quit")
                     ->type_name("FILE")
                     ->check(NotEmpty("a file name"));
    app.add_option("--at", o.screenshotAt, "Game time of the screenshot in seconds")
        ->check(Seconds(true))
        ->needs(shot);
    auto* soak = app.add_option("--soak", o.soak, "Headless: N matches with random input, checking for leaks")
                     ->check(WholeNumber(1, kMaxSoakMatches, "a number of matches"));
    auto* bench = app.add_flag("--bench", o.bench, "Print frame-cost and speed figures of the run");
    auto* demo = app.add_flag("--demo", o.demo, "Headless: play one match of every mode and show it as text");
    auto* listModes = app.add_flag("--list-modes", o.listModes,
                                   "Print the table of modes (number, scene, has a scene, has a bot)");
    auto* balance = app.add_option("--balance", o.balance,
                                   "Balance report: N simulated matches per mode, tables and charts")
                        ->check(WholeNumber(1, 1000000, "a number of matches"));
    // The field stays empty when the option is absent; the default named in the help is not filled
    // in here.
    app.add_option("--out", o.outDir, "Where --balance writes its tables and charts (default balance-report)")
        ->type_name("DIR")
        ->check(NotEmpty("a directory"))
        ->needs(balance);
    app.add_option("--jobs", o.jobs, "Processes --balance runs at once (default: one per core)")
        ->check(WholeNumber(1, 256, "a number of processes"))
        ->needs(balance);
    // The parser writes the word here rather than into Options. It starts as "on", so leaving the
    // option out keeps advertisements on, and it must live until the parse is over.
    std::string ads = "on";
    app.add_option("--ads", ads, "Advertisements on or off")->check([](const std::string& v) {
        return v == "on" || v == "off" ? std::string() : "wants on or off" + Got(v);
    });

    // Replays.
    auto* replay =
        app.add_option("--replay", o.replay, "Play a recorded match back (a file in the replays folder)")
            ->type_name("FILE")
            ->check(NotEmpty("a replay file"));
    auto* video =
        app.add_option("--video", o.video, "With --replay: write the match as an MP4 clip, 540x960, 30 fps")
            ->type_name("OUT.mp4")
            ->check(NotEmpty("a file name"))
            ->needs(replay);
    // The needs chain up: --from needs --video, which needs --replay, so --from alone is refused.
    app.add_option("--from", o.clipFrom, "With --video: the clip starts S seconds into the match")
        ->check(Seconds(true))
        ->needs(video);
    app.add_option("--to", o.clipTo, "With --video: the clip ends S seconds into the match")
        ->check(Seconds(false))
        ->needs(video);

    // Pairs that cannot mean one thing. Each of these options says what the run is, so at most
    // one of them is given.
    const std::vector<CLI::Option*> runs{mode, season, scene, simulate, soak, demo, listModes, balance, replay};
    // CLI11 records an exclusion on both options, so each pair is set once: 36 pairs for the nine
    // options. Starting at i + 1 also keeps an option from excluding itself.
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = i + 1; j < runs.size(); ++j) runs[i]->excludes(runs[j]);
    // These runs open no window and play no match of their own in a loop of frames.
    for (CLI::Option* noWindow : {soak, demo, simulate, listModes, balance}) shot->excludes(noWindow);
    shot->excludes(headless);
    // --demo is not in this list, so it can still be combined with --frames or --max-seconds.
    for (CLI::Option* noMatch : {simulate, soak, listModes, balance}) {
        autoplay->excludes(noMatch);  // the soak's input is random on purpose
        frames->excludes(noMatch);
        maxSeconds->excludes(noMatch);
    }
    // Unlike the list above, this one leaves out the soak, so --soak may be combined with --bench.
    for (CLI::Option* noFrames : {simulate, listModes, balance}) bench->excludes(noFrames);
    autoplay->excludes(replay);  // a replay plays the recorded input, the bot's or the player's

    // Needs every option declared, as it asks the app which names take a value. It runs before the
    // parse because the parser would accept such a value without a word.
    if (auto swallowed = OptionTakenAsValue(app, args)) {
        err << "knockout: " << *swallowed << "\n";
        result.exitCode = 2;
        return result;
    }

    // CLI11's vector form of parse expects the last argument first: {"knockout", "--seed", "5"}
    // becomes {"5", "--seed", "knockout"}, and dropping the back removes the program name.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back();  // the program name
    try {
        // The validators and the needs and excludes rules take effect inside this call. The
        // specific exceptions derive from ParseError, so their handlers must stay above the
        // general one, or it would catch them first.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        result.exitCode = 0;
        return result;
    } catch (const CLI::ExtrasError&) {
        // The parser names extras last first; the player typed them the other way round.
        std::string extras;
        for (const std::string& arg : app.remaining()) extras += (extras.empty() ? "" : " ") + arg;
        err << "knockout: not expected: " << extras << "\n\n" << app.help();
        result.exitCode = 2;
        return result;
    } catch (const CLI::ExcludesError& e) {
        err << "knockout: " << e.what() << ": give only one of them\n";
        result.exitCode = 2;
        return result;
    } catch (const CLI::ValidationError& e) {
        // A bad value: the one line says what is wanted.
        err << "knockout: " << e.what() << "\n";
        result.exitCode = 2;
        return result;
    } catch (const CLI::ParseError& e) {
        // What is left, such as an option without its value or without the option it needs, gets
        // the usage as well.
        err << "knockout: " << e.what() << "\n\n" << app.help();
        result.exitCode = 2;
        return result;
    }
    o.adsOn = ads == "on";
    // Equal times are refused too, since the clip would have no length. With only one of the two
    // given there is nothing to compare.
    if (o.clipFrom && o.clipTo && *o.clipTo <= *o.clipFrom) {
        err << "knockout: --to wants a time after --from\n";
        result.exitCode = 2;
        return result;
    }
    if (o.screenshotAt && o.screenshot.empty()) {
        err << "knockout: --at needs --screenshot\n\n" << app.help();
        result.exitCode = 2;
    }
    return result;
}
