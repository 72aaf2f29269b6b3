/*
 * Runs the game's executable with real command lines and judges it by what it leaves behind: exit
 * status, printed text, trace, event stream, recording and store. A test writes its script into a
 * RunnerProcess folder, runs the game there and parses the JSON lines that come out. Determinism
 * is checked by comparing whole traces, between two equal runs or between a recorded run and its
 * replay. The later tests follow a scripted player through the menu, a crash and the next run.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunnerProcess.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using Json = nlohmann::json;

// A line that is not JSON makes parse() throw, which fails the test. In a trace of every frame,
// element i is frame i + 1.
std::vector<Json> jsonLines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// The last line a run prints with --dump-store.
Json dumpedStore(const std::string& out) {
    // Newlines at the end are passed over before the search for the line's start. For "a\n{}\n",
    // end is 3 and start is 1, so parsing begins at 2 with "{}".
    const auto end = out.find_last_not_of('\n');
    const auto start = out.rfind('\n', end);
    // With no newline before it, the dump is the whole output and starts at 0.
    return Json::parse(out.substr(start == std::string::npos ? 0 : start + 1));
}

// Input a tester might give a fresh game: taps, swipes and keys spread over ten seconds.
constexpr const char* kBusyScript =
    "at 5 tap 640 360\n"
    "at 30 swipe left\n"
    "at 90 swipe right\n"
    "at 91 swipe up\n"
    "at 200 press 100 100\nat 201 move 300 120\nat 203 release 300 120\n"
    "at 300 key space\n"
    "at 400 key w\n"
    "at 450 background\nat 480 foreground\n"
    "at 500 swipe down\n";

struct BadScriptRun {
    const char* name;
    const char* text;
    int line;
};

class ScriptErrorRun : public ::testing::TestWithParam<BadScriptRun> {};

// Nothing runs: no data folder, no trace, and the exit status says the input was wrong.
TEST_P(ScriptErrorRun, ExitsTwoNamingTheLineAndRunsNothing) {
    RunnerProcess p;
    p.write("bad.txt", GetParam().text);
    // Every kind of output is asked for, so that a missing file below shows the run was refused
    // before anything was opened for writing.
    const auto r = p.run({"--headless", "--frames", "30", "--data-dir", "data", "--trace", "trace.jsonl", "--events",
                          "events.jsonl", "--record", "rec.txt", "--script", "bad.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad.txt:" + std::to_string(GetParam().line) + ": "), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(p.path("data")));
    for (const char* file : {"trace.jsonl", "events.jsonl", "rec.txt"}) EXPECT_FALSE(std::filesystem::exists(p.path(file))) << file;
}

INSTANTIATE_TEST_SUITE_P(RunnerCommandLine, ScriptErrorRun,
                         ::testing::Values(BadScriptRun{"UnknownSwipe", "at 3 swipe left\nat 4 swipe diagonal\n", 2},
                                           BadScriptRun{"UnknownCommand", "at 3 fly\n", 1},
                                           BadScriptRun{"FramesGoBack", "at 9 swipe left\n# then\nat 8 swipe right\n", 3},
                                           // Names are checked against the built scene before frame 1.
                                           BadScriptRun{"NoSuchButton", "at 3 swipe left\nat 4 click no-such-button\n", 2}),
                         support::CaseNamed{});

// The args are added to a short headless run, and says is a part of the message expected on
// stderr.
struct UnusableInput {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};

class UnusableInputRun : public ::testing::TestWithParam<UnusableInput> {};

TEST_P(UnusableInputRun, ExitsTwoSayingWhatIsWrong) {
    RunnerProcess p;
    // A regular file, for the cases that use it as a data folder or as the parent of one.
    p.write("file", "x");
    // One byte over the limit of 1048576. The content is a single TOML comment, so its size is the
    // only thing to refuse.
    p.write("big.toml", std::string((1 << 20) + 1, '#'));
    std::vector<std::string> args{"--headless", "--frames", "5"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto r = p.run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    RunnerCommandLine, UnusableInputRun,
    ::testing::Values(UnusableInput{"ConfigFromADevice", {"--config", "/dev/zero"}, "/dev/zero: is not a regular file"},
                      UnusableInput{"ConfigTooLarge", {"--config", "big.toml"}, "is larger than the 1048576 bytes"},
                      UnusableInput{"DataFolderIsAFile", {"--data-dir", "file"}, "is not a folder"},
                      UnusableInput{"DataFolderUnderAFile", {"--data-dir", "file/saves"}, "cannot be created"}),
    support::CaseNamed{});

// Each of the two runs gets a data folder of its own; sharing one would let the second start from
// what the first had saved, and the traces could differ for that reason alone.
TEST(RunnerCommandLine, SameSeedAndScriptGiveTheSameTraceByteForByte) {
    RunnerProcess p;
    p.write("s.txt", kBusyScript);
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        const std::string trace = "trace" + std::to_string(i) + ".jsonl";
        const auto r = p.run({"--headless", "--frames", "600", "--seed", "7", "--data-dir", "data" + std::to_string(i),
                              "--script", "s.txt", "--trace", trace});
        ASSERT_EQ(r.status, 0) << r.err;
        traces[i] = p.read(trace);
    }
    const auto lines = jsonLines(traces[0]);
    ASSERT_EQ(lines.size(), 600u);
    EXPECT_EQ(lines.front()["frame"], 1);
    EXPECT_EQ(lines.back()["frame"], 600);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both traces in full when they
    // differ.
    EXPECT_TRUE(traces[0] == traces[1]) << "the two traces differ";
}

TEST(RunnerCommandLine, TraceEveryKeepsEveryKthFrame) {
    RunnerProcess p;
    // Two seconds are 120 frames at 60 a second, so keeping every 30th leaves frames 30, 60, 90
    // and 120.
    const auto r = p.run({"--headless", "--seconds", "2", "--data-dir", "data", "--trace", "t.jsonl", "--trace-every", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = jsonLines(p.read("t.jsonl"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["frame"], 30);
    EXPECT_EQ(lines[3]["frame"], 120);
    // Time is counted in frames, not read off a clock: 120 / 60 = 2.0.
    EXPECT_NEAR(lines[3]["realTime"].get<double>(), 2.0, 1e-9);
}

// The replay is given no seed, frame count, store entries or script, so all of these have to come
// out of the recording. It gets an empty data folder, which keeps the first run's saves from
// helping it.
TEST(RunnerCommandLine, RecordedRunReplaysToTheSameFinalStore) {
    RunnerProcess p;
    p.write("s.txt", kBusyScript);
    const auto recorded = p.run({"--headless", "--frames", "900", "--seed", "11", "--data-dir", "first", "--set-store", "key=3",
                                 "--set-store", "nvgau=1", "--set-store-text", "nowcharacter=nvgau", "--script", "s.txt", "--record", "run.rec",
                                 "--trace", "first.jsonl", "--dump-store"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const auto replayed = p.run({"--headless", "--replay", "run.rec", "--data-dir", "second", "--trace", "second.jsonl", "--dump-store"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;

    const Json before = dumpedStore(recorded.out);
    // An entry from --set-store comes back as a number, one from --set-store-text as a string.
    EXPECT_EQ(before["key"], 3);
    EXPECT_EQ(before["nowcharacter"], "nvgau");
    EXPECT_EQ(dumpedStore(replayed.out), before);
    // The replay must also write a store of its own, not only print one.
    EXPECT_TRUE(std::filesystem::exists(p.path("second/store.sqlite")));
    // The length is checked apart from the content, so a replay that stops early is told by its
    // frame count.
    EXPECT_EQ(jsonLines(p.read("second.jsonl")).size(), 900u);
    EXPECT_TRUE(p.read("first.jsonl") == p.read("second.jsonl")) << "the replay's trace differs from the recorded run's";
}

// What the automatic player does is input like any other: its recording replays without it.
TEST(RunnerCommandLine, AutoplayedRunReplaysWithoutThePlayer) {
    RunnerProcess p;
    const auto played = p.run({"--headless", "--autoplay", "--seconds", "30", "--seed", "3", "--data-dir", "first", "--record",
                               "auto.rec", "--trace", "first.jsonl", "--dump-store"});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("autoplay: seed 3"), std::string::npos) << played.out;
    // Without a press of play the run would stay in the menu, and a replay that did nothing could
    // still match it.
    EXPECT_NE(p.read("auto.rec").find("click play"), std::string::npos) << "the player never pressed play";
    // No --autoplay here: the clicks and swipes must come from the recording.
    const auto replayed = p.run({"--headless", "--replay", "auto.rec", "--data-dir", "second", "--trace", "second.jsonl", "--dump-store"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(dumpedStore(replayed.out), dumpedStore(played.out));
    EXPECT_TRUE(p.read("first.jsonl") == p.read("second.jsonl")) << "the replay's trace differs from the autoplayed run's";
}

// The window path of the command line, on the offscreen video driver that needs no display.
// Mesa's driver leaks a few bytes inside itself when its context goes away at exit, which the
// sanitizer build would count against the game; the headless runs above keep the leak check.
TEST(RunnerCommandLine, ScreenshotOfAWindowFrameThenStop) {
    RunnerProcess p;
    // There is no --headless and no frame count, so the screenshot alone has to end the run.
    const auto r = p.run({"--data-dir", "data", "--screenshot", "shot.png", "--screenshot-frame", "30", "--trace", "t.jsonl"},
                         {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string png = p.read("shot.png");
    // A PNG begins with a signature of 8 bytes, with the letters "PNG" at offsets 1 to 3; a longer
    // file holds more than the signature.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto lines = jsonLines(p.read("t.jsonl"));
    ASSERT_EQ(lines.size(), 30u) << "the run stops at the screenshot's frame";
    // A screenshot's frames stand for a fixed time, so frame 30 is the same everywhere.
    EXPECT_NEAR(lines.back()["realTime"].get<double>(), 0.5, 1e-9);
}

// A click on a button that is not on show is no error: the run goes on, ends with status 0, and
// the event gives the result as hidden.
TEST(RunnerCommandLine, EventStreamTellsFramesAndHiddenClicks) {
    RunnerProcess p;
    // The consent dialog's box exists from the start but is hidden while the game loads.
    p.write("s.txt", "at 5 click IAccept\n");
    const auto r = p.run({"--headless", "--frames", "10", "--data-dir", "data", "--script", "s.txt", "--events", "e.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto events = jsonLines(p.read("e.jsonl"));
    bool storeAtStart = false, hiddenClick = false;
    for (const Json& e : events) {
        ASSERT_TRUE(e.contains("frame") && e.contains("kind")) << e.dump();
        // Frame 0 holds what happens while the scene loads, before the first step.
        if (e["kind"] == "store" && e["frame"] == 0) storeAtStart = true;
        if (e["kind"] == "click" && e["frame"] == 5 && e["operation"] == "IAccept" && e["result"] == "hidden") hiddenClick = true;
    }
    EXPECT_TRUE(storeAtStart) << "the save data creates its entries as the scene loads";
    EXPECT_TRUE(hiddenClick);
}

}  // namespace

namespace {

// Tells whether the panel is among those the frame lists. A frame without a list of panels shows
// none.
bool shows(const Json& frame, const char* panel) {
    if (!frame.contains("panels") || !frame["panels"].is_array()) return false;
    for (const Json& p : frame["panels"])
        if (p == panel) return true;
    return false;
}

// The frame must have a runner entry, since a const Json cannot be indexed by a missing key. The
// entry need not be an object, which is why that is tested first: indexing another kind of value
// by key would throw.
bool running(const Json& frame) { return frame["runner"].is_object() && frame["runner"]["isplay"] == true; }

// The first traced frame from `from` on that satisfies `pred`, or lines.size().
template <class Pred>
std::size_t firstFrom(const std::vector<Json>& lines, std::size_t from, Pred pred) {
    while (from < lines.size() && !pred(lines[from])) ++from;
    return from;
}

// What the player reads: the menu's button before it is pressed, then the run's counters as they change.
TEST(RunnerCommandLine, EventStreamTellsTheTextsOnScreenAsTheyChange) {
    RunnerProcess p;
    // Waits for the menu instead of counting frames, and the quit 400 frames after the click is
    // what ends the run.
    p.write("run.txt", "when shown panelmain click play\nafter 400 quit\n");
    const auto r = p.run({"--headless", "--data-dir", "data", "--set-store", "com.railrunner.gameGDPR=1", "--set-store",
                          "hd=1", "--script", "run.txt", "--events", "e.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Zero stands for not seen yet.
    std::uint64_t pressed = 0, menuShown = 0;
    std::vector<std::string> counter;
    for (const Json& e : jsonLines(p.read("e.jsonl"))) {
        if (e["kind"] == "click" && e["operation"] == "play") pressed = e["frame"];
        if (e["kind"] != "text") continue;
        if (e["text"] == "TAP TO PLAY" && menuShown == 0) menuShown = e["frame"];
        // Values from before the press belong to the menu and are left out.
        if (pressed && e["object"] == "cointxt") counter.push_back(e["text"]);
    }
    ASSERT_GT(pressed, 0u);
    EXPECT_GT(menuShown, 0u);
    EXPECT_LE(menuShown, pressed);
    ASSERT_GE(counter.size(), 5u) << "the run's counter was never told";
    // The texts must begin with a number, or stoi throws. One above zero shows that the counter
    // moved and did not just repeat its starting value.
    EXPECT_NE(std::find_if(counter.begin(), counter.end(), [](const std::string& t) { return std::stoi(t) > 0; }), counter.end());
}

// A player's whole loop through the real game: the menu, a run that crashes in the left lane, the
// revive offer left to run out, the results, and play again.
TEST(RunnerCommandLine, ScriptPlaysTheWholeLoop) {
    // The searches below are chained: each starts at the frame the one before it found, so the
    // stages must come in this order. A search that finds nothing gives 3100, which the bounds
    // then refuse.
    RunnerProcess p;
    p.write("loop.txt",
            "# the loading screen takes five seconds\n"
            "at 400 click play\n"
            "at 560 swipe left\n"
            "# the first best score of a launch is always new: tap its screen away, then play again\n"
            "at 2700 click tabtabcontinued\n"
            "at 2800 click playAgain\n");
    // Consent already given and the tutorial done, so the run starts straight from the menu.
    const auto r = p.run({"--headless", "--frames", "3100", "--seed", "5", "--data-dir", "data", "--set-store",
                          "com.railrunner.gameGDPR=1", "--set-store", "hd=1", "--script", "loop.txt", "--trace", "t.jsonl",
                          "--events", "e.jsonl", "--dump-store"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = jsonLines(p.read("t.jsonl"));
    ASSERT_EQ(lines.size(), 3100u);

    // Index 398 is frame 399, the last one before the click on play at 400.
    EXPECT_TRUE(shows(lines[398], "panelmain")) << lines[398].dump();
    EXPECT_FALSE(running(lines[398]));
    const std::size_t run = firstFrom(lines, 400, running);
    ASSERT_LT(run, lines.size()) << "the run never started";
    EXPECT_TRUE(shows(lines[run], "panelcoin"));
    // The run counts as crashed in the first frame where the runner no longer plays.
    const std::size_t crash = firstFrom(lines, run, [](const Json& f) { return !running(f); });
    // Leaves time for the offer to run out before the script's click at 2700.
    ASSERT_LT(crash, 2500u) << "no crash before frame 2500";
    const std::size_t offer = firstFrom(lines, crash, [](const Json& f) { return shows(f, "panelseleckey"); });
    ASSERT_LT(offer, crash + 60) << "no revive offer after the crash";
    // Either screen may follow the offer: the results, or the one for a new best score that the
    // script taps away.
    const std::size_t results = firstFrom(lines, offer, [](const Json& f) { return shows(f, "panellost") || shows(f, "opennewHideSocore"); });
    ASSERT_LT(results, 2700u) << "the revive window did not run out into the results";
    EXPECT_GE(results, offer + 100) << "the revive offer lasts 100 frames";
    // From the offer until the results the run must stay stopped; nobody took the revive.
    for (std::size_t f = offer; f < results; ++f) EXPECT_FALSE(running(lines[f])) << "frame " << f + 1;
    // Index 2800 is frame 2801, the first one after the click on playAgain.
    const std::size_t again = firstFrom(lines, 2800, running);
    ASSERT_LT(again, lines.size()) << "play again did not start a run";
    EXPECT_FALSE(shows(lines[again], "panellost"));

    const Json store = dumpedStore(r.out);
    EXPECT_GT(store["coinmuving"].get<int>(), 0) << "the best score was not saved";
    bool pressedAgain = false;
    std::vector<double> rings;
    for (const Json& e : jsonLines(p.read("e.jsonl"))) {
        // The result has to be pressed: a click on a hidden button would be in the stream too.
        if (e["kind"] == "click" && e["operation"] == "playAgain" && e["result"] == "pressed") pressedAgain = true;
        if (e["kind"] != "sound") continue;
        ASSERT_TRUE(e["pitch"].is_number() && e["volume"].is_number()) << e.dump();
        if (e["clip"] == "coin") rings.push_back(e["pitch"].get<double>());
    }
    EXPECT_TRUE(pressedAgain);
    // The coins of the runs ring up the pitch ladder from its foot, one step a coin.
    ASSERT_FALSE(rings.empty()) << "no coin was heard";
    // The index counts the coins of both runs in one sequence, so the third coin heard must ring
    // at 0.76 + 0.02 = 0.78, and a later run carries on from the step it finds.
    for (std::size_t i = 0; i < rings.size(); ++i) EXPECT_NEAR(rings[i], 0.76 + 0.01 * static_cast<double>(i), 1e-9) << i;
}

}  // namespace
