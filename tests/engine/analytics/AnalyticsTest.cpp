/*
 * Checks that analytics events reach three places: a file with one JSON object per line, a bounded
 * list in memory and a listener. Analytics and Log are used through static calls, so the fixture
 * clears both before each test and detaches the file and listener afterwards. Tests send events,
 * close the file and parse it back, or look at the list in memory, which must work with no file
 * open.
 */
#include "engine/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::Analytics;
using engine::Log;
using engine::LogLevel;

namespace {

class AnalyticsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/analytics-XXXXXX";
        // mkdtemp replaces the X characters in place with the name it made, so pattern has to be a
        // writable array and is copied into dir only after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir / "events.jsonl";
        Analytics::clear();
        Log::clear();
    }
    void TearDown() override {
        // The file is closed before its folder is removed.
        Analytics::closeFile();
        // A listener may refer to variables of a test that has ended, so it must not stay set.
        Analytics::setListener(nullptr);
        Analytics::clear();
        fs::remove_all(dir);
    }

    // Parsing throws on a line that is not complete JSON, so each event must take exactly one
    // line. A file that cannot be opened gives an empty list.
    std::vector<nlohmann::json> linesOnDisk() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    static int errorLines() {
        int n = 0;
        for (const auto& line : Log::lines()) n += line.level == LogLevel::Error ? 1 : 0;
        return n;
    }

    fs::path dir;
    fs::path path;
};

TEST_F(AnalyticsFile, EventsOnDiskParseBack) {
    Analytics::openFile(path);
    Analytics::CustomEvent("SaveMe:Clicked", {{"SaveMe", "Clicked"}});
    // The values cover a signed integer, a fraction and a truth value, and each must come back
    // from the file with its own JSON type.
    Analytics::CustomEvent("run", {{"coins", std::int64_t{-1250}}, {"speed", 1.15}, {"first", true}});
    Analytics::CustomEvent("Tap_To_Play");
    // An unescaped newline in the name would split the event over two lines, and the bytes ff and
    // fe are not valid UTF-8.
    Analytics::CustomEvent("odd \"name\"\n", {{"bad utf8", "ok\xff\xfe"}});
    Analytics::closeFile();

    const auto lines = linesOnDisk();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "SaveMe:Clicked");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"SaveMe", "Clicked"}}));
    EXPECT_EQ(lines[1]["params"]["coins"], -1250);
    EXPECT_DOUBLE_EQ(lines[1]["params"]["speed"].get<double>(), 1.15);
    EXPECT_EQ(lines[1]["params"]["first"], true);
    // An event without parameters is written with an empty object, not with null.
    EXPECT_TRUE(lines[2]["params"].is_object());
    EXPECT_TRUE(lines[2]["params"].empty());
    EXPECT_EQ(lines[3]["event"], "odd \"name\"\n");
    // Only the valid start of the text is compared, which leaves open what takes the place of the
    // bad bytes.
    EXPECT_EQ(lines[3]["params"]["bad utf8"].get<std::string>().substr(0, 2), "ok");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Numbers are compared with the first line's, so the test does not rely on where the
        // sequence starts.
        EXPECT_EQ(lines[i]["seq"].get<std::uint64_t>(), lines[0]["seq"].get<std::uint64_t>() + i);
        // Events may share a millisecond, so equal times are allowed.
        EXPECT_GE(lines[i]["time_ms"].get<std::int64_t>(), lines[i - 1]["time_ms"].get<std::int64_t>());
    }

    ASSERT_EQ(Analytics::events().size(), 4u);
    EXPECT_EQ(std::get<std::string>(Analytics::events()[0].params.at("SaveMe")), "Clicked");
    EXPECT_EQ(Analytics::count("Tap_To_Play"), 1u);
}

TEST_F(AnalyticsFile, ReopeningAppendsToTheFile) {
    Analytics::openFile(path);
    Analytics::CustomEvent("a");
    Analytics::closeFile();
    // Sent while no file is open, so it must be missing from the file even after the reopening.
    Analytics::CustomEvent("not written");
    Analytics::openFile(path);
    Analytics::CustomEvent("b");
    Analytics::closeFile();

    const auto lines = linesOnDisk();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "a");
    EXPECT_EQ(lines[1]["event"], "b");
}

TEST_F(AnalyticsFile, MemoryKeepsOnlyRecentEvents) {
    // With 900 events too many, those numbered 0 to 899 are dropped and the oldest one kept
    // carries i = 900.
    const std::size_t extra = 900;
    for (std::size_t i = 0; i < Analytics::kMaxKeptEvents + extra; ++i)
        Analytics::CustomEvent(i % 2 ? "odd" : "even", {{"i", static_cast<std::int64_t>(i)}});
    ASSERT_EQ(Analytics::events().size(), Analytics::kMaxKeptEvents);
    EXPECT_EQ(std::get<std::int64_t>(Analytics::events().front().params.at("i")), static_cast<std::int64_t>(extra));
    // The count covers the events still kept, not those ever sent, and odd and even names
    // alternate.
    EXPECT_EQ(Analytics::count("odd"), Analytics::kMaxKeptEvents / 2);
}

TEST_F(AnalyticsFile, UnopenableFileKeepsEventsInMemory) {
    { std::ofstream(dir / "file-not-dir") << "x"; }
    // The parent of this path is a regular file, so opening must fail whatever rights the test
    // runs with.
    Analytics::openFile(dir / "file-not-dir" / "events.jsonl");
    EXPECT_EQ(errorLines(), 1);
    Analytics::CustomEvent("Pause_Btn:Clicked", {{"Pause_Btn", "Clicked"}});
    Analytics::CustomEvent("Pause_Btn:Clicked", {{"Pause_Btn", "Clicked"}});
    EXPECT_EQ(Analytics::count("Pause_Btn:Clicked"), 2u);
    // The failure is logged once at opening. The two events after it must not add an error each.
    EXPECT_EQ(errorLines(), 1);
}

TEST_F(AnalyticsFile, ListenerSeesEachEvent) {
    std::vector<std::string> seen;
    Analytics::setListener([&](const engine::AnalyticsEvent& e) { seen.push_back(e.name); });
    Analytics::CustomEvent("moregames", {{"moregames", "market://details?id=x"}});
    Analytics::CustomEvent("newSocore:New", {{"newSocore", "New"}});
    EXPECT_EQ(seen, (std::vector<std::string>{"moregames", "newSocore:New"}));
}

}  // namespace
