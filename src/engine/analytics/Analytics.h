#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A parameter value; a text literal picks the text, never the bool.
using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    // Counts from 1 over the whole session, so a test can tell events apart after the ring drops old ones.
    std::uint64_t sequence = 0;
    std::string name;
    AnalyticsParams params;
};

// Custom events of the game: appended as JSON lines to a file in the player's data directory, kept
// in memory (the most recent kMaxKeptEvents) for tests, and handed to one listener as they happen.
// Each line is {"seq":N,"time_ms":unix milliseconds,"event":name,"params":{...}}.
class Analytics {
public:
    static constexpr std::size_t kMaxKeptEvents = 4096;

    static void CustomEvent(std::string name, AnalyticsParams params = {});

    // Appends to `path` from now on; a file that cannot be opened logs one error line and events
    // are still kept in memory.
    static void openFile(const std::filesystem::path& path);
    static void closeFile();
    static void setListener(std::function<void(const AnalyticsEvent&)> listener);

    static const std::deque<AnalyticsEvent>& events();
    // Kept events of that name.
    static std::size_t count(std::string_view name);
    static void clear();
};

}  // namespace engine
