#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Normal, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log: normal and error lines, echoed to stderr and appended to the log file
// in the player's data directory. Tests read the lines kept in memory.
class Log {
public:
    static void info(std::string_view text);
    static void error(std::string_view text);

    static void openFile(const std::filesystem::path& path);
    static void closeFile();
    static void setEchoToStderr(bool echo);
    // One listener (the event stream of the headless runner) sees every line as it is written.
    static void setListener(std::function<void(const LogLine&)> listener);

    static const std::vector<LogLine>& lines();
    static bool contains(std::string_view text);
    static void clear();
};

}  // namespace engine
