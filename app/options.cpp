#include "app/options.h"

#include <CLI/CLI.hpp>

#include "core/localization/localize.h"

#ifndef KNOCKOUT_VERSION
#define KNOCKOUT_VERSION "dev"
#endif

namespace {

std::string LanguageList() {
    std::string names;
    for (int i = 0; i <= 10; ++i) {
        if (!names.empty()) names += ", ";
        names += std::string(LocalizeName(static_cast<Localize>(i)));
    }
    return names;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParseResult result;
    Options& o = result.options;
    CLI::App app{"Knockout: a party game of elimination rounds.", "knockout"};
    app.set_version_flag("--version", std::string("knockout ") + KNOCKOUT_VERSION);

    app.add_flag("--headless", o.headless, "No window: fixed 1/60 s frames, text output");
    app.add_option("--seed", o.seed, "Seed every random source (reproducible runs)");
    app.add_option("--data-dir", o.dataDir, "Where the saved data lives")->type_name("DIR");
    app.add_option("--assets", o.assetsDir, "Where the content files are found")->type_name("DIR");
    app.add_option("--lang", o.lang, "Interface language for this run: " + LanguageList())
        ->type_name("NAME")
        ->check([](const std::string& v) {
            return LocalizeFromName(v) ? std::string()
                                       : "unknown language '" + v + "' (one of " + LanguageList() + ")";
        });
    app.add_option("--scene", o.scene, "Start in this scene instead of the boot scene")->type_name("NAME");
    app.add_option("--mode", o.mode, "Start a match of game mode N at once (1-10, 12)")
        ->check(CLI::Range(1, 12));
    app.add_flag("--season", o.season, "Start the season mode at once");
    app.add_flag("--autoplay", o.autoplay, "The built-in bot plays the local player");
    app.add_option("--simulate", o.simulate, "Headless: only the lobby and mode N's progress simulation")
        ->check(CLI::Range(1, 12));
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--max-seconds", o.maxSeconds, "Stop after S seconds of game time")
        ->check(CLI::PositiveNumber);
    auto* shot = app.add_option("--screenshot", o.screenshot, "Write a PNG of the window, then quit")
                     ->type_name("FILE");
    app.add_option("--at", o.screenshotAt, "Game time of the screenshot in seconds")
        ->check(CLI::NonNegativeNumber)
        ->needs(shot);
    app.add_option("--soak", o.soak, "Headless: N matches with random input, checking for leaks")
        ->check(CLI::PositiveNumber);
    app.add_flag("--bench", o.bench, "Print frame-cost and speed figures of the run");
    app.add_flag("--demo", o.demo, "Headless: play one match of every mode and show it as text");
    app.add_flag("--list-modes", o.listModes,
                 "Print the table of modes (number, scene, has a scene, has a bot)");
    auto* balance = app.add_option("--balance", o.balance,
                                   "Balance report: N simulated matches per mode, tables and charts")
                        ->check(CLI::Range(1, 1000000));
    app.add_option("--out", o.outDir, "Where --balance writes its tables and charts (default balance-report)")
        ->type_name("DIR")
        ->needs(balance);
    app.add_option("--jobs", o.jobs, "Processes --balance runs at once (default: one per core)")
        ->check(CLI::Range(1, 256))
        ->needs(balance);
    std::string ads = "on";
    app.add_option("--ads", ads, "Advertisements on or off")->check(CLI::IsMember({"on", "off"}));

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back();  // the program name
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        err << "knockout: " << e.what() << "\n\n" << app.help();
        result.exitCode = 2;
        return result;
    }
    o.adsOn = ads == "on";
    if (o.screenshotAt && o.screenshot.empty()) {
        err << "knockout: --at needs --screenshot\n\n" << app.help();
        result.exitCode = 2;
    }
    return result;
}
