/*
 * Pins how a fetched body is checked and cut into lines. RemoteText::lines() hands back the lines
 * only when the body is text and within the cap, and an empty optional otherwise. The tables below
 * pair a body with the result it must give, and the cap is tried at its edge.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/RemoteText.h"

namespace {

using Lines = std::vector<std::string>;

TEST(RemoteText, SplitsAtEveryKindOfLineBreakAlike) {
    const struct {
        const char* body;
        Lines lines;
    } cases[] = {
        {"1\nA\nB\nC", {"1", "A", "B", "C"}},
        {"1\r\nA\r\nB\r\nC", {"1", "A", "B", "C"}},
        {"1\rA\rB\rC", {"1", "A", "B", "C"}},
        {"1\r\nA\rB\nC\n", {"1", "A", "B", "C"}},
        // CR LF is one break, LF CR two.
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"", {}},
        {"only", {"only"}},
        {" spaced \tline ", {" spaced \tline "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Comparing with a filled optional keeps a refused body apart from an empty one: "" must
        // give a list of no lines, "\n" a list of one empty line.
        EXPECT_EQ(RemoteText::lines(c.body), std::optional<Lines>(c.lines));
    }
}

TEST(RemoteText, AcceptsOnlyText) {
    const struct {
        // A std::string, since a C string would end at the embedded NUL: that case is 3 + 1 + 4 =
        // 8 bytes.
        std::string body;
        bool text;
    } cases[] = {
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x82", true},
        {"tab\there", true},
        {std::string("nul\0byte", 8), false},
        {"escape \x1b[2J", false},
        {"delete \x7f", false},
        {"c1 csi \xC2\x9B", false},
        {"no-break space \xC2\xA0", true},
        {"cut \xC3", false},
        {"overlong \xC0\xAF", false},
        {"overlong \xE0\x80\xAF", false},
        {"surrogate \xED\xA0\x80", false},
        {"beyond \xF4\x90\x80\x80", false},
        {"stray \x80", false},
        {"\xFF\xFE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(RemoteText::isText(c.body), c.text);
        // The splitter must refuse the same bodies that isText() does.
        EXPECT_EQ(RemoteText::lines(c.body).has_value(), c.text);
    }
}

TEST(RemoteText, RefusesBodiesOverTheCap) {
    // The cap itself is still allowed; one byte more is refused.
    const std::string atCap(RemoteText::kMaxBytes, 'x');
    ASSERT_TRUE(RemoteText::lines(atCap).has_value());
    EXPECT_EQ(RemoteText::lines(atCap)->size(), 1u);
    EXPECT_FALSE(RemoteText::lines(atCap + "x").has_value());
}

}  // namespace
