/*
 * Checks the table that --list-buttons prints against the game's own scene. The printed rows are
 * compared with some known buttons, then turned into a script of clicks that a second, headless
 * run must accept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunnerProcess.h"

namespace {

using Row = std::array<std::string, 3>;

// Keeps the first three cells of a line, split at white space; a line with fewer is skipped, and
// further cells are ignored.
std::vector<Row> rows(const std::string& out) {
    std::vector<Row> table;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream cells(line);
        Row row;
        if (cells >> row[0] >> row[1] >> row[2]) table.push_back(row);
    }
    return table;
}

// The list is read off the scene the game builds, and every operation in it is one a script can click.
TEST(RunnerCommandLine, ListButtonsNamesWhatAScriptCanClickAndWhere) {
    RunnerProcess p;
    const auto listed = p.run({"--list-buttons"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const std::vector<Row> table = rows(listed.out);
    ASSERT_GT(table.size(), 1u);
    // The header is a row like the others, so the loop that writes the script starts at 1.
    EXPECT_EQ(table.front(), (Row{"operation", "object", "panel"}));
    for (const Row& expected : {Row{"play", "btnplay", "panelmain"}, Row{"IAccept", "IAcceptBTN", "GdprMng"},
                                Row{"OK", "okBTN", "GdprMng"}, Row{"pause", "BtnPause", "BtnPause"},
                                Row{"Resume", "Resume", "panelpause"}, Row{"playAgain", "Playagainshowhide", "panellost"},
                                Row{"ontheseleckey", "Revive", "panelseleckey"}})
        EXPECT_NE(std::find(table.begin(), table.end(), expected), table.end()) << expected[0];

    std::string script;
    // A row with "-" for its operation gives a script no name to click, so it is left out.
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i][0] != "-") script += "at 1 click " + table[i][0] + "\n";
    p.write("all.txt", script);
    const auto clicked = p.run({"--headless", "--frames", "1", "--data-dir", "data", "--script", "all.txt"});
    // A name the scene does not know would end the run with status 2, while a click on a hidden
    // button still leaves it at 0.
    EXPECT_EQ(clicked.status, 0) << clicked.err;
}

}  // namespace
