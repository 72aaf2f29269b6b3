/*
 * Checks which addresses UrlOpener accepts, what it records and logs, and what it hands to an
 * external program. The plain fixture watches the opener through its listener and its list of
 * opened addresses. LaunchTest adds a small shell script as the program to start, and the script's
 * output file shows the exact arguments that arrived. Starting the program is asynchronous, so
 * those tests poll for the file, or wait a while when none should appear.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/web/UrlOpener.h"
#include "engine/web/Web.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The log is shared by the process, so it is cleared before each test; otherwise lines from an
// earlier one could satisfy or spoil the checks.
class UrlOpenerTest : public ::testing::Test {
protected:
    UrlOpenerTest() {
        engine::Log::clear();
        opener.setListener([this](std::string_view url) { heard.emplace_back(url); });
    }

    engine::UrlOpener opener;
    std::vector<std::string> heard;
};

TEST_F(UrlOpenerTest, RefusedSchemesOpenNothingAndLogOnce) {
    const std::string refused[] = {
        "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/file", "", "no scheme",
        "1http://example.org", "http://example.org/a b", "https://example.org/\nforged log line",
        "data:text/html,<b>hi</b>",
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        const std::size_t linesBefore = engine::Log::lines().size();
        EXPECT_FALSE(opener.open(url));
        // Exactly one new line is expected even for the address with a line break in it, so its
        // text cannot pass for a separate log entry.
        ASSERT_EQ(engine::Log::lines().size(), linesBefore + 1);
        EXPECT_NE(engine::Log::lines().back().text.find("refused"), std::string::npos);
    }
    EXPECT_TRUE(opener.openedUrls().empty());
    EXPECT_TRUE(heard.empty());
    // The refusal must not repeat the refused address in the log.
    EXPECT_FALSE(engine::Log::contains("passwd"));
    EXPECT_FALSE(engine::Log::contains("forged"));
}

TEST_F(UrlOpenerTest, AllowedSchemesAreRecordedInOrder) {
    const std::vector<std::string> allowed = {
        "http://example.org/page", "HTTPS://example.org/", "market://details?id=com.example.game",
        "Market://details?id=other",
    };
    for (const auto& url : allowed) EXPECT_TRUE(opener.open(url)) << url;
    // Schemes match in either case, yet the address is recorded and reported with its spelling
    // unchanged.
    EXPECT_EQ(opener.openedUrls(), allowed);
    EXPECT_EQ(heard, allowed);
}

TEST(WebOpenUrl, GoesThroughTheWebServicesOpener) {
    engine::Web web;
    EXPECT_TRUE(web.openURL("https://example.org/privacy"));
    EXPECT_FALSE(web.openURL("file:///etc/passwd"));
    EXPECT_EQ(web.urlOpener().openedUrls(), std::vector<std::string>{"https://example.org/privacy"});
}

// A stand-in desktop opener that writes each argument it got on a line of its own.
class LaunchTest : public UrlOpenerTest {
protected:
    LaunchTest() {
        std::string pattern = (fs::temp_directory_path() / "opener-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string rather than a
        // literal.
        dir = mkdtemp(pattern.data());
        const fs::path script = dir / "opener";
        // The script writes to args.tmp and then renames it, so a reader that sees args finds it
        // complete. The stream is a temporary that closes at the end of the statement, before
        // anything tries to run the script.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
                              << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\n";
        // A file made through ofstream has no execute permission, and the opener could not start
        // it without this.
        fs::permissions(script, fs::perms::owner_all);
        opener.setProgram(script.string());
        opener.setLaunchEnabled(true);
    }
    ~LaunchTest() override { fs::remove_all(dir); }

    // Polls for up to about 5 seconds (2500 waits of 2 ms). If the script never ran, the result is
    // an empty string, so the caller's comparison fails instead of hanging.
    std::string waitForArguments() {
        for (int i = 0; i < 2500 && !fs::exists(dir / "args"); ++i) std::this_thread::sleep_for(2ms);
        std::ostringstream text;
        text << std::ifstream(dir / "args").rdbuf();
        return text.str();
    }

    fs::path dir;
};

TEST_F(LaunchTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    // A shell would run the touch commands, with ${IFS} standing in for the blanks that an address
    // may not contain. The quotes at the end would also upset any naive quoting.
    const std::string tricky = "https://example.org/?q=$(touch${IFS}pwned)&x=`touch${IFS}pwned`;touch${IFS}pwned|'\"";
    EXPECT_TRUE(opener.open("market://details?id=com.example.game"));
    EXPECT_TRUE(engine::Log::contains("no store app"));
    EXPECT_TRUE(opener.open(tricky));

    // One line of output means one argument. Had the address been split, printf would have written
    // a line for each piece.
    EXPECT_EQ(waitForArguments(), tricky + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(opener.openedUrls(), (std::vector<std::string>{"market://details?id=com.example.game", tricky}));
}

TEST_F(LaunchTest, MarketAddressOpensTheConfiguredStorePage) {
    opener.setStorePageTemplate("https://store.example.org/apps/{id}?from={id}");
    EXPECT_TRUE(opener.open("MARKET://details?id=com.example.game&referrer=banner"));
    // Both {id} places are filled, and the referrer parameter is left out of the page address. The
    // record below keeps the original market address, not the page that was opened.
    EXPECT_EQ(waitForArguments(), "https://store.example.org/apps/com.example.game?from=com.example.game\n");
    EXPECT_EQ(opener.openedUrls(), std::vector<std::string>{"MARKET://details?id=com.example.game&referrer=banner"});
}

TEST(StorePage, OnlyAPlainGameIdentifierGoesIntoThePage) {
    engine::UrlOpener opener;
    // With no template set there is no page to build, and the result is empty.
    EXPECT_EQ(opener.storePageFor("market://details?id=com.example.game"), "");
    opener.setStorePageTemplate("https://store.example.org/apps/{id}");
    // An identifier needs a dot, so "game" alone gives no page, while "a.b" ends at the & and is
    // accepted. Slashes and percent escapes are turned down, which keeps the identifier from
    // changing the path of the page.
    const std::pair<const char*, const char*> cases[] = {
        {"market://details?id=com.example.game", "https://store.example.org/apps/com.example.game"},
        {"market://details?id=a.b&x=1", "https://store.example.org/apps/a.b"},
        {"market://details?id=", ""},
        {"market://details?id=game", ""},
        {"market://details?id=com.example/../../admin", ""},
        {"market://details?id=com.x%2Fy", ""},
        {"market://search?q=com.example.game", ""},
        {"market:details?id=com.example.game", ""},
    };
    for (const auto& [market, page] : cases) EXPECT_EQ(opener.storePageFor(market), page) << market;
}

TEST_F(LaunchTest, MarketAddressWithoutAStorePageStartsNothing) {
    EXPECT_TRUE(opener.open("market://details?id=com.example.game"));
    EXPECT_TRUE(engine::Log::contains("no store page"));
    opener.setStorePageTemplate("https://store.example.org/apps/{id}");
    EXPECT_TRUE(opener.open("market://details?id=not/an/id"));
    // Absence cannot be polled for, so the test gives a wrongly started script time to write its
    // file.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(fs::exists(dir / "args"));
    EXPECT_EQ(opener.openedUrls().size(), 2u);
}

TEST_F(LaunchTest, MissingOpenerIsLoggedAndStillRecorded) {
    opener.setProgram((dir / "no-such-opener").string());
    // open() reports that the address was acceptable, not that a program started, so it returns
    // true here as well.
    EXPECT_TRUE(opener.open("https://example.org/"));
    EXPECT_TRUE(engine::Log::contains("could not start"));
    EXPECT_EQ(opener.openedUrls().size(), 1u);
}

}  // namespace
