/*
 * Tests the waits that decide when a script command runs, first in the parser and then in the real
 * runner. The parser cases compare the wait and the click read from a single line. The remaining
 * tests write a script into a RunnerProcess, run it, and judge the exit status, the error output
 * and the trace file. One of them takes both its script and its command from the README, so the
 * printed example has to keep working.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunnerProcess.h"
#include "app/Script.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using app::Script;
using app::ScriptWait;
using W = ScriptWait::Kind;

// A line of script and what it must become. The expected wait lists its kind, a number of frames
// and an object name.
struct WaitLine {
    const char* name;
    const char* line;
    ScriptWait wait;
    const char* clickName;  // the command after the wait, a click
};

class ScriptWaits : public ::testing::TestWithParam<WaitLine> {};

TEST_P(ScriptWaits, ReadWhenTheCommandRunsAndTheCommand) {
    const WaitLine& c = GetParam();
    const Script s = Script::parse(c.line, "s.txt", Script::Form::Script);
    ASSERT_EQ(s.waits().size(), 1u);
    // Waits and commands run in parallel: the wait at index 0 belongs to the command at index 0.
    EXPECT_EQ(s.waits()[0], c.wait);
    EXPECT_EQ(s.commands()[0].kind, app::InputCommand::Kind::Click);
    EXPECT_EQ(s.commands()[0].name, c.clickName);
}

// An "at" line leaves the wait's own count at 0, since its frame number is kept in the command.
// "after 0" is valid, although "within 0" is an error. Without "within", a "when" line takes
// kDefaultTimeout.
INSTANTIATE_TEST_SUITE_P(
    Script, ScriptWaits,
    ::testing::Values(
        WaitLine{"At", "at 7 click play", {W::AtFrame, 0, {}}, "play"},
        WaitLine{"After", "after 30 click play", {W::AfterFrames, 30, {}}, "play"},
        WaitLine{"AfterNothing", "after 0 click play", {W::AfterFrames, 0, {}}, "play"},
        WaitLine{"WhenAlone", "when panelmain click play", {W::UntilShown, ScriptWait::kDefaultTimeout, "panelmain"}, "play"},
        WaitLine{"WhenShown", "when shown GdprMng click IAccept", {W::UntilShown, ScriptWait::kDefaultTimeout, "GdprMng"}, "IAccept"},
        WaitLine{"WhenHiddenWithin", "when hidden paneloading within 90 click play", {W::UntilHidden, 90, "paneloading"}, "play"},
        // An object may well be named "within": the word after it is a command, not a number.
        WaitLine{"ObjectNamedWithin", "when within click play", {W::UntilShown, ScriptWait::kDefaultTimeout, "within"}, "play"}),
    [](const auto& info) { return std::string(info.param.name); });

// RUNNER_SOURCE_DIR has to be defined by the build. If the README cannot be opened the result is
// empty, and the search for the example's introduction then fails the test.
std::string readmeText() {
    std::ifstream in(std::string(RUNNER_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits on white space only and knows nothing of quotes, so a quoted argument containing a space
// would come apart.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The README's example script and the command it is run with, both exactly as printed.
TEST(RunnerCommandLine, ReadmeScriptExamplePlaysFromAFreshDataFolder) {
    const std::string readme = readmeText();
    const auto intro = readme.find("This one plays from a fresh data folder");
    ASSERT_NE(intro, std::string::npos) << "the README lost its example";
    // Starting at the introduction skips earlier runner commands in the README. The match includes
    // the opening backtick, which is why the command text later begins one character further on.
    const auto commandAt = readme.find("`build/runner ", intro);
    const auto commandEnd = readme.find('`', commandAt + 1);
    // The 4 steps over three backticks and the newline. The fence must therefore open without a
    // language name after it.
    const auto blockAt = readme.find("```\n", commandEnd) + 4;
    const std::string script = readme.substr(blockAt, readme.find("```", blockAt) - blockAt);
    std::vector<std::string> args = words(readme.substr(commandAt + 1, commandEnd - commandAt - 1));
    ASSERT_EQ(args.front(), "build/runner");
    // RunnerProcess::run takes the arguments without the program name.
    args.erase(args.begin());

    RunnerProcess p;
    // This name, and trace.jsonl below, must be the ones the README's command uses.
    p.write("play.txt", script);
    const auto r = p.run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    bool ran = false, leftLane = false, jumped = false;
    std::istringstream in(p.read("trace.jsonl"));
    for (std::string line; std::getline(in, line);) {
        const auto f = nlohmann::json::parse(line);
        // Frames without a runner object say nothing about the run and are skipped.
        if (!f["runner"].is_object()) continue;
        ran = ran || f["runner"]["isplay"].get<bool>();
        const auto& position = f["runner"]["position"];
        leftLane = leftLane || position[0].get<double>() == -2.5;
        // The three flags stay set once they are true. A height above 2 counts only from the frame
        // that reaches the left lane at x = -2.5, so an earlier jump elsewhere does not satisfy
        // the test.
        jumped = jumped || (leftLane && position[1].get<double>() > 2);
    }
    EXPECT_TRUE(ran) << "the run never started";
    EXPECT_TRUE(leftLane) << "the runner never reached the left lane";
    EXPECT_TRUE(jumped) << "the runner never jumped";
}

// A script that parses but whose wait fails during the run, with the line to be named and a
// fragment of the message.
struct RunOutWait {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

class ScriptWaitRunsOut : public ::testing::TestWithParam<RunOutWait> {};

// The run stops where the wait gave up, naming the line, with exit status 1.
TEST_P(ScriptWaitRunsOut, StopsTheRunNamingTheLine) {
    const RunOutWait& c = GetParam();
    RunnerProcess p;
    p.write("s.txt", c.text);
    const auto r = p.run({"--headless", "--frames", "3000", "--data-dir", "data", "--trace", "t.jsonl", "--script", "s.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("s.txt:" + std::to_string(c.line) + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    const std::string trace = p.read("t.jsonl");
    // The run was allowed 3000 frames, so fewer than 3000 trace lines show that it stopped early.
    EXPECT_LT(std::count(trace.begin(), trace.end(), '\n'), 3000) << "the run went on";
}

INSTANTIATE_TEST_SUITE_P(
    RunnerCommandLine, ScriptWaitRunsOut,
    ::testing::Values(
        RunOutWait{"NoSuchObject", "at 1 swipe left\nwhen nosuchobject within 40 quit\n", 2,
                   "waited 40 frames, from frame 1, and no object named 'nosuchobject' is in the scene"},
        // The loading screen lasts longer than ten frames.
        RunOutWait{"StillLoading", "when shown panelmain within 10 click play\n", 1, "'panelmain' was still hidden"},
        RunOutWait{"AtFramePassedWhileWaiting", "when hidden paneloading click play\nat 5 quit\n", 2,
                   "frame 5 had passed when the line before ran"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
