/*
 * Tests the text language for input scripts and the runner's command line options. Script::parse
 * turns text into commands, store settings and an optional seed, and throws a ScriptError that
 * begins with the file name and line when the text is malformed. The same parser reads two forms:
 * a plain script, and a recording that opens with a seed header. Further tests write commands out
 * with scriptLine and parse them again, and check click names after parsing. The Options tests
 * hand argument arrays to parseOptions and look at either the parsed options or the exit status.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using app::InputCommand;
using app::Script;
using K = InputCommand::Kind;

// A script that must be refused. The line counts from 1, and message is only a fragment of the
// expected error text, so wording around it may change without breaking a case.
struct BadScript {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

// FAIL covers a script that parses without complaint. An exception of a type other than
// ScriptError is not caught here, and GoogleTest reports it as a failure of its own.
TEST_P(ScriptErrors, NameTheFileAndLine) {
    const BadScript& bad = GetParam();
    try {
        Script::parse(bad.text, "play.txt", Script::Form::Script);
        FAIL() << "accepted: " << bad.text;
    } catch (const app::ScriptError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("play.txt:" + std::to_string(bad.line) + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(bad.message), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptErrors,
    ::testing::Values(BadScript{"SwipeSideways", "at 1 swipe sideways", 1, "swipe wants"}, BadScript{"SwipeWithMore", "at 1 swipe left now", 1, "swipe wants"},
                      BadScript{"UnknownCommand", "at 1 jump", 1, "unknown command 'jump'"}, BadScript{"NoCommand", "at 1", 1, "command is missing"},
                      BadScript{"FrameNotANumber", "at x swipe left", 1, "frame number"}, BadScript{"FrameZero", "at 0 quit", 1, "frame number"},
                      BadScript{"FrameNegative", "at -3 quit", 1, "frame number"}, BadScript{"FramesGoBack", "at 5 quit\nat 4 quit", 2, "comes after frame 5"},
                      BadScript{"TapWithOneNumber", "# taps\n\nat 2 tap 10", 3, "two numbers"}, BadScript{"PressWithThree", "at 2 press 10 20 30", 1, "two numbers"},
                      BadScript{"MoveOutOfRange", "at 2 move 1e999 2", 1, "two numbers"}, BadScript{"ReleaseNotANumber", "at 2 release ten 2", 1, "two numbers"},
                      BadScript{"ClickWithoutName", "at 3 click", 1, "wants the name"}, BadScript{"UnknownKey", "at 3 key f1", 1, "key wants"},
                      BadScript{"QuitWithArgument", "at 3 quit now", 1, "no arguments"}, BadScript{"UnknownAdvertAction", "at 3 advert skip", 1, "advert wants"},
                      BadScript{"ResizeToZero", "at 1 resize 0 720", 1, "resize wants"}, BadScript{"ResizeToAFraction", "at 1 resize 640.5 480", 1, "resize wants"},
                      BadScript{"ResizeBeyondAnyScreen", "at 1 resize 1e30 1e30", 1, "resize wants"},
                      BadScript{"TapFarOffScreen", "at 1 tap 3e9 10", 1, "two numbers"},
                      BadScript{"FrameBeyondAnyRun", "at 18446744073709551615 quit", 1, "frame number"},
                      BadScript{"AfterBeyondAnyRun", "after 18446744073709551615 quit", 1, "'after' wants"},
                      BadScript{"FrameTimeZero", "at 1 frametime 0", 1, "frametime wants"}, BadScript{"FrameTimeTooLong", "at 1 frametime 2", 1, "frametime wants"},
                      BadScript{"NoAtFrame", "swipe left", 1, "starts with 'at FRAME'"},
                      BadScript{"WhenWithoutObject", "when", 1, "'when' wants the name of an object"},
                      BadScript{"WhenShownWithoutObject", "when shown", 1, "'when' wants the name"},
                      BadScript{"WhenWithoutCommand", "at 1 quit\nwhen panelmain", 2, "command is missing"},
                      BadScript{"WithinZero", "when panelmain within 0 quit", 1, "'within' wants"},
                      BadScript{"AfterNoNumber", "after soon quit", 1, "'after' wants"},
                      // The header of a recording is not part of the script language.
                      BadScript{"RecordingHeaderInAScript", "seed 4\nat 1 quit", 1, "starts with 'at FRAME'"}),
    support::CaseNamed{});

// One text mixes Windows and Unix line ends, a comment line, a trailing comment and two commands
// on the same frame. The first click must come out as "play", without the blanks before its
// comment or the carriage return, while "Button Play" keeps the space inside the name.
TEST(Script, ReadsEveryCommandInOrder) {
    const Script s = Script::parse(
        "# a run\r\n"
        "at 10 click play   # the main menu\r\n"
        "at 10 swipe right\n"
        "at 12 tap 640 360.5\n"
        "at 13 press 1 2\nat 14 move 3 4\nat 15 release 5 6\n"
        "at 20 click Button Play\n"
        "at 21 key space\nat 22 background\nat 23 foreground\nat 24 resize 720 1280\nat 25 advert close\n"
        "at 99 quit\n",
        "s.txt", Script::Form::Script);
    // The values stand in the order frame, kind, swipe direction, number pair, name. Resize puts
    // its width and height in the same pair that the pointer commands use for a position.
    const std::vector<InputCommand> want{
        {10, K::Click, {}, {}, "play"},
        {10, K::Swipe, engine::SwipeGesture::Right, {}, {}},
        {12, K::Tap, {}, {640, 360.5f}, {}},
        {13, K::Press, {}, {1, 2}, {}},
        {14, K::Move, {}, {3, 4}, {}},
        {15, K::Release, {}, {5, 6}, {}},
        {20, K::Click, {}, {}, "Button Play"},
        {21, K::Key, {}, {}, "space"},
        {22, K::Background, {}, {}, {}},
        {23, K::Foreground, {}, {}, {}},
        {24, K::Resize, {}, {720, 1280}, {}},
        {25, K::Advert, {}, {}, "close"},
        {99, K::Quit, {}, {}, {}},
    };
    EXPECT_EQ(s.commands(), want);
    // A plain script carries no header, so the seed stays unset rather than becoming 0.
    EXPECT_FALSE(s.seed());
}

// A round trip: scriptLine writes the commands, parse reads them, and the lists must be equal. The
// equality is exact, so floats such as 0.1f and 1e-7f have to be written with enough digits to
// come back as the same value.
TEST(Script, LinesWrittenForACommandReadBackTheSame) {
    std::vector<InputCommand> all{
        {1, K::Swipe, engine::SwipeGesture::Down, {}, {}}, {2, K::Press, {}, {0.1f, 719.99f}, {}},
        {2, K::Move, {}, {1e-7f, 3.333333f}, {}},          {3, K::Release, {}, {640, 324}, {}},
        {4, K::Click, {}, {}, "ontheseleckey"},            {5, K::Key, {}, {}, "escape"},
        {6, K::Resize, {}, {1920, 1080}, {}},              {7, K::Advert, {}, {}, "watch"},
        {8, K::Advert, {}, {}, "banner"},                  {9, K::Quit, {}, {}, {}}};
    // The frame time is set by name because the short brace lists end before that field. One
    // thirtieth has no finite decimal form, which makes it a strict case for the written
    // precision.
    InputCommand slowFrames{8, K::FrameTime, {}, {}, {}};
    slowFrames.seconds = 1.0 / 30.0;
    // Goes in just before the quit, giving frames 8, 8, 9. Appended after the quit, frame 8 would
    // follow frame 9 and the parser would refuse the text.
    all.insert(all.end() - 1, slowFrames);
    std::string text;
    for (const auto& c : all) text += app::scriptLine(c) + "\n";
    EXPECT_EQ(Script::parse(text, "r.txt", Script::Form::Script).commands(), all) << text;
}

TEST(Script, RecordingHeaderGivesSeedAndStore) {
    // Holds characters with a meaning in the format: "=" parts key from value, "#" starts a
    // comment, the newline ends the line and "%" starts an escape. encodeField has to hide all of
    // them for the value to survive on one header line.
    const std::string weird = "a=b #c\nd%";
    const Script s = Script::parse("seed 42\nstore coin=-7\nstore-text " + Script::encodeField("odd key") + "=" +
                                       Script::encodeField(weird) + "\nat 1 quit\n",
                                   "r.txt", Script::Form::Recording);
    ASSERT_TRUE(s.seed());
    EXPECT_EQ(*s.seed(), 42u);
    // A "store" line gives an integer and a "store-text" line gives a string, kept in the order
    // they were written.
    const std::vector<app::StoreSetting> want{{"coin", -7}, {"odd key", weird}};
    EXPECT_EQ(s.store(), want);
    ASSERT_EQ(s.commands().size(), 1u);
}

TEST(Script, RecordingFaults) {
    const std::vector<std::pair<std::string, int>> bad{
        {"at 1 quit\n", 1},                  // no seed
        {"seed 1\nseed 2\n", 2},             // two seeds
        {"seed 1\nat 1 quit\nseed 2\n", 3},  // header after the first command
        {"seed 1\nstore coin=x\n", 2},       // not an integer
        {"seed 1\nstore-text k=%4\n", 2},    // broken escape
        {"seed 1\nwhen panelmain quit\n", 2},  // recordings keep to the frames they were made at
    };
    for (const auto& [text, line] : bad) {
        try {
            Script::parse(text, "r.txt", Script::Form::Recording);
            // Unlike FAIL, ADD_FAILURE does not leave the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("r.txt:" + std::to_string(line) + ":", 0), 0u) << e.what();
        }
    }
}

TEST(Script, ClickNamesAreCheckedWithTheirLine) {
    const Script s = Script::parse("at 1 click play\n# wait\nat 9 click nothing here\n", "s.txt", Script::Form::Script);
    EXPECT_NO_THROW(s.checkClickNames([](std::string_view n) { return n == "play" || n == "nothing here"; }));
    try {
        s.checkClickNames([](std::string_view n) { return n == "play"; });
        FAIL();
    } catch (const app::ScriptError& e) {
        EXPECT_STREQ(e.what(), "s.txt:3: no button is bound to an operation or an object named 'nothing here'");
    }
}

TEST(Options, StoreSettingsKeepTheirOrderAcrossBothOptions) {
    // The count passed below must match these ten entries. Key "a" appears first as text and then
    // as a number, and both settings are kept in that order instead of the later replacing the
    // earlier. The value for "b" is the lowest 32-bit integer, which must still be accepted.
    const char* argv[] = {"runner", "--headless", "--set-store-text", "a=x", "--set-store", "a=3", "--set-store", "b=-2147483648",
                          "--set-store-text", "c="};
    const auto parsed = app::parseOptions(10, argv);
    ASSERT_TRUE(parsed.options);
    const std::vector<app::StoreSetting> want{{"a", std::string("x")}, {"a", 3}, {"b", INT32_MIN}, {"c", std::string()}};
    EXPECT_EQ(parsed.options->storeSettings, want);
}

TEST(Options, ExitTwoOnMisuse) {
    // Mixes bad values with bad combinations. 99999999999 is beyond the 32-bit maximum of
    // 2147483647, while "--runs 2" is well formed but refused without the options that accompany
    // it in the last test. Misuse gives no options and exit status 2.
    const std::vector<std::vector<const char*>> bad{
        {"runner", "--set-store", "coin=1.5"},       {"runner", "--set-store", "coin=99999999999"},
        {"runner", "--set-store", "=1"},             {"runner", "--frames", "10", "--seconds", "2"},
        {"runner", "--trace-every", "3"},            {"runner", "--runs", "2"},
        {"runner", "--frames", "0"},                 {"runner", "--no-such-option"},
        {"runner", "--headless", "--screenshot", "a.png"}, {"runner", "--screenshot-frame", "3"},
        {"runner", "--window", "720"},               {"runner", "--window", "0", "1280"}};
    for (const auto& argv : bad) {
        const auto parsed = app::parseOptions(static_cast<int>(argv.size()), argv.data());
        EXPECT_FALSE(parsed.options) << argv[1];
        EXPECT_EQ(parsed.exitStatus, 2) << argv[1];
    }
}

TEST(Options, WindowSizeForATallPhone) {
    const char* argv[] = {"runner", "--window", "720", "1280"};
    const auto parsed = app::parseOptions(4, argv);
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->windowWidth, 720);
    EXPECT_EQ(parsed.options->windowHeight, 1280);
}

TEST(Options, SecondsAreFramesOfTheSimulatedClock) {
    const char* argv[] = {"runner", "--headless", "--seconds", "1.5", "--autoplay", "--runs", "3"};
    const auto parsed = app::parseOptions(7, argv);
    ASSERT_TRUE(parsed.options);
    // The clock runs at 60 frames a second, so 1.5 seconds become 90 frames.
    EXPECT_EQ(parsed.options->frames, 90u);
    EXPECT_EQ(parsed.options->runs, 3);
}

}  // namespace
