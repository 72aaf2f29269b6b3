#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/RunnerProcess.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

struct KeyScript {
    const char* name;
    const char* script;
    std::vector<std::string> pressed;  // the operations of the buttons pressed, in order
};

class ScriptKeys : public ::testing::TestWithParam<KeyScript> {};

// A script's keys press what the window's keys press, on the screens of the real game.
TEST_P(ScriptKeys, PressTheButtonsTheWindowsKeysPress) {
    const KeyScript& c = GetParam();
    RunnerProcess p;
    p.write("s.txt", c.script);
    const auto r = p.run({"--headless", "--data-dir", "data", "--set-store", "com.railrunner.gameGDPR=1", "--events",
                          "events.jsonl", "--script", "s.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> pressed;
    std::istringstream in(p.read("events.jsonl"));
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["kind"] == "click" && e["result"] == "pressed") pressed.push_back(e["operation"].get<std::string>());
    }
    EXPECT_EQ(pressed, c.pressed);
}

INSTANTIATE_TEST_SUITE_P(
    RunnerCommandLine, ScriptKeys,
    ::testing::Values(
        KeyScript{"ReturnPlays", "when shown panelmain key return\nafter 60 quit\n", {"play"}},
        KeyScript{"SpacePlays", "when shown panelmain key space\nafter 60 quit\n", {"play"}},
        KeyScript{"EscapePausesAndReturnResumes",
                  "when shown panelmain key return\nafter 120 key escape\nafter 30 key return\nafter 60 quit\n",
                  {"play", "pause", "Resume"}},
        // The menu has no panel to close, and no pause button on show.
        KeyScript{"EscapeOnTheMenuPressesNothing", "when shown panelmain key escape\nafter 30 quit\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
