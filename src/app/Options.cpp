/*
 * Turns argv into an Options value or an exit status. CLI11 enforces the ranges, the existing
 * files and the options that need or exclude each other, so a broken rule ends in the catch block
 * before any local is copied. Some fields are bound straight to the Options object; the optional
 * ones are parsed into locals and copied only if given, which keeps unset apart from zero or
 * empty. Store settings come last, as their text needs parseStoreSetting() and their order across
 * two options has to be rebuilt.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>

namespace app {

std::optional<StoreSetting> parseStoreSetting(const std::string& text, bool integer) {
    // The first equals sign splits the text: "a=b=c" gives key a with value b=c, and "=5" is
    // refused for its empty key. "a=" is a valid empty text but not a valid integer.
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    StoreSetting setting{text.substr(0, eq), std::string(text.substr(eq + 1))};
    if (!integer) return setting;
    const std::string& digits = std::get<std::string>(setting.value);
    int value = 0;
    const char* end = digits.data() + digits.size();
    // from_chars accepts no leading space or plus sign and reports overflow in ec. It also stops
    // quietly at the first odd character, so ptr must reach the end: "12x" is refused although 12
    // was read, and 2147483648 is refused as out of range.
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // This replaces the string that digits refers to, so digits must not be read from here on.
    setting.value = value;
    return setting;
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
    CLI::App cli{"Rail runner: run the trains, dodge the chaser. Without options it plays in a window."};
    cli.name("runner");
    Options o;
    // CLI11 keeps references to these variables and fills them during parse(), so they must stay
    // in scope until then.
    std::string dataDir, config, script, trace, events, record, replay;
    std::uint64_t frames = 0, seed = 0;
    double seconds = 0;
    int runs = 0;
    std::vector<std::string> setStore, setStoreText;

    cli.add_flag("--headless", o.headless, "No window and no sound; fixed 1/60-s frames, as fast as the machine allows");
    auto* framesOpt = cli.add_option("--frames", frames, "Frames to run, then stop")->check(CLI::PositiveNumber);
    // Both this and --frames end up in o.frames, so only one of them may be given.
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Seconds of the simulated real clock to run (60 frames a second)")
                           ->check(CLI::PositiveNumber)
                           ->excludes(framesOpt);
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the game's random generator");
    auto* dataDirOpt = cli.add_option("--data-dir", dataDir, "Folder of the store, analytics and log files");
    auto* configOpt = cli.add_option("--config", config, "Operator settings (TOML)")->check(CLI::ExistingFile);
    auto* setStoreOpt = cli.add_option("--set-store", setStore, "KEY=INT: set a store entry before the scene starts (repeatable)");
    auto* setStoreTextOpt =
        cli.add_option("--set-store-text", setStoreText, "KEY=TEXT: set a text store entry before the scene starts (repeatable)");
    cli.add_flag("--dump-store", o.dumpStore, "Print every store entry as one JSON object when the run ends");
    cli.add_flag("--list-buttons", o.listButtons,
                 "Print every button of the scene (the operation a script clicks, its object, its panel), then stop");
    auto* scriptOpt = cli.add_option("--script", script, "Timed input commands, one a line")->check(CLI::ExistingFile);
    auto* traceOpt = cli.add_option("--trace", trace, "Write one JSON object per frame to FILE");
    auto* everyOpt = cli.add_option("--trace-every", o.traceEvery, "Trace every K-th frame only")
                         ->check(CLI::PositiveNumber)
                         ->needs(traceOpt);
    auto* eventsOpt = cli.add_option("--events", events, "Write one JSON line per game event to FILE");
    auto* recordOpt = cli.add_option("--record", record, "Write the seed and every input to FILE");
    // A recording brings its own seed and inputs, so a seed, a script or the automatic player
    // beside it is an error.
    auto* replayOpt = cli.add_option("--replay", replay, "Play back a recording to the identical run")
                          ->check(CLI::ExistingFile)
                          ->excludes(recordOpt)
                          ->excludes(scriptOpt)
                          ->excludes(seedOpt);
    auto* autoplayOpt = cli.add_flag("--autoplay", o.autoplay, "An automatic player plays runs")->excludes(replayOpt)->excludes(scriptOpt);
    auto* runsOpt = cli.add_option("--runs", runs, "Runs the automatic player plays")->check(CLI::PositiveNumber)->needs(autoplayOpt);
    auto* fullscreenOpt = cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 switches)");
    std::vector<int> window;
    auto* windowOpt = cli.add_option("--window", window, "W H: the window's size in points (1280 720 by default)")
                          ->expected(2)
                          ->check(CLI::PositiveNumber);
    std::string screenshot;
    auto* screenshotOpt = cli.add_option("--screenshot", screenshot, "Write frame --screenshot-frame of the window as a PNG, then stop");
    cli.add_option("--screenshot-frame", o.screenshotFrame, "The frame --screenshot takes (1 by default)")
        ->check(CLI::PositiveNumber)
        ->needs(screenshotOpt);
    // get_option() looks the flag up by name, so --headless must have been added by now. The
    // exclusion holds whichever option comes first on the command line.
    screenshotOpt->excludes(cli.get_option("--headless"));
    fullscreenOpt->excludes(cli.get_option("--headless"));
    windowOpt->excludes(cli.get_option("--headless"));
    (void)everyOpt;
    (void)eventsOpt;

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help arrives as an exception too, with status 0. cli.exit() prints the
        // text either way, and its various error codes are folded into 2.
        const int status = cli.exit(e);
        return {std::nullopt, status == 0 ? 0 : 2};
    }

    if (*framesOpt) o.frames = frames;
    // 2.5 seconds become 150 frames. 0.001 seconds round to 0 frames, which the next line raises
    // to 1 so that a positive time still runs a frame.
    if (*secondsOpt) o.frames = static_cast<std::uint64_t>(std::llround(seconds * 60.0));
    if (o.frames && *o.frames == 0) o.frames = 1;
    if (*seedOpt) o.seed = seed;
    if (*dataDirOpt) o.dataDir = dataDir;
    if (*configOpt) o.config = config;
    if (*scriptOpt) o.script = script;
    if (*traceOpt) o.trace = trace;
    if (*eventsOpt) o.events = events;
    if (*recordOpt) o.record = record;
    if (*replayOpt) o.replay = replay;
    if (*runsOpt) o.runs = runs;
    if (*screenshotOpt) o.screenshot = screenshot;
    if (*windowOpt) {
        // expected(2) guarantees both elements whenever the option was given.
        o.windowWidth = window[0];
        o.windowHeight = window[1];
    }

    // Both store options apply in the order they were given, so a later one wins.
    std::size_t nextInt = 0, nextText = 0;
    // parse_order() has an entry for each value parsed, and each cursor steps through its own
    // option's values: --set-store a=1 --set-store-text b=x --set-store a=2 yields a=1, b=x, a=2.
    for (const CLI::Option* opt : cli.parse_order()) {
        const bool integer = opt == setStoreOpt;
        if (!integer && opt != setStoreTextOpt) continue;
        const std::string& text = integer ? setStore[nextInt++] : setStoreText[nextText++];
        const auto setting = parseStoreSetting(text, integer);
        if (!setting) {
            std::cerr << "runner: " << (integer ? "--set-store" : "--set-store-text") << " wants "
                      << (integer ? "KEY=INT (a 32-bit integer)" : "KEY=TEXT") << ", not '" << text << "'\n";
            // One bad setting rejects the whole command line, including the settings already
            // gathered.
            return {std::nullopt, 2};
        }
        o.storeSettings.push_back(*setting);
    }
    return {std::move(o), 0};
}

}  // namespace app
