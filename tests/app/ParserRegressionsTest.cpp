// Inputs that once made a parser of outside input fail (fuzz/regressions/), run through the same
// parsers in the normal suite, so the sanitizer build sees them on every change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/config/AppConfig.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Gives the name and raw bytes of each input in the parser's folder, in whatever order the file
// system lists them.
std::vector<std::pair<fs::path, std::string>> regressions(const char* parser) {
    std::vector<std::pair<fs::path, std::string>> inputs;
    const fs::path dir = fs::path(RUNNER_SOURCE_DIR) / "fuzz" / "regressions" / parser;
    // Iterating over a folder that is absent would throw, so it counts as one with no inputs. The
    // tests assert that the list is not empty, so a moved folder fails them instead of passing
    // with nothing checked.
    if (!fs::is_directory(dir)) return inputs;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        inputs.emplace_back(entry.path().filename(), bytes.str());
    }
    return inputs;
}

TEST(ParserRegressions, ScriptsOutOfRangeAreRefusedWithTheirLine) {
    const auto inputs = regressions("script");
    ASSERT_FALSE(inputs.empty());
    for (const auto& [name, text] : inputs) {
        SCOPED_TRACE(name.string());
        EXPECT_THROW(app::Script::parse(text, name.string(), app::Script::Form::Script), app::ScriptError);
    }
}

TEST(ParserRegressions, ConfigurationsTheTomlLibraryCannotTakeGiveTheDefaults) {
    const auto inputs = regressions("config");
    ASSERT_FALSE(inputs.empty());
    for (const auto& [name, text] : inputs) {
        SCOPED_TRACE(name.string());
        // Cleared for each input, or the message logged for an earlier one would satisfy the check
        // below.
        engine::Log::clear();
        // Refusal shows in two ways, the default settings and a logged message, and no exception
        // may escape.
        EXPECT_EQ(engine::AppConfig::parse(text, name), engine::AppConfig{});
        EXPECT_TRUE(engine::Log::contains("is not accepted here"));
    }
}

}  // namespace
