/*
 * Numbers each game event, keeps the latest ones in memory, appends them as JSON lines to a file
 * when one is open, and then tells the listener. Memory is the part that always works: a file that
 * fails to open or write is logged and left out, and events go on being kept and reported.
 */
#include "engine/analytics/Analytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct AnalyticsState {
    std::deque<AnalyticsEvent> events;
    std::uint64_t sequence = 0;
    std::ofstream file;
    std::filesystem::path path;
    std::function<void(const AnalyticsEvent&)> listener;
};

AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}

std::string toJsonLine(const AnalyticsEvent& event) {
    nlohmann::json params = nlohmann::json::object();
    // Writes each value with its own JSON type, so numbers stay numbers instead of becoming text.
    for (const auto& param : event.params) std::visit([&](const auto& v) { params[param.first] = v; }, param.second);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    nlohmann::json line = {
        {"seq", event.sequence},
        {"time_ms", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()},
        {"event", event.name},
        {"params", std::move(params)},
    };
    // Texts from the game or a remote file may not be valid UTF-8; a broken byte must not lose the event.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void Analytics::CustomEvent(std::string name, AnalyticsParams params) {
    auto& s = state();
    // Makes room first, so the store never exceeds its limit.
    if (s.events.size() >= kMaxKeptEvents) s.events.pop_front();
    // Numbering starts at 1 and continues after clear, so sequence numbers stay unique within a
    // run.
    s.events.push_back({++s.sequence, std::move(name), std::move(params)});
    const AnalyticsEvent& event = s.events.back();
    if (s.file.is_open()) {
        s.file << toJsonLine(event) << '\n';
        // Flushing each line hands it over before a possible crash, and makes a write error
        // visible to the check below.
        s.file.flush();
        if (!s.file) {
            Log::error("analytics: cannot write to " + s.path.string() + "; events are kept in memory only");
            // With the file closed, later events skip this block, so the error is logged once and
            // not for each event.
            s.file.close();
        }
    }
    if (s.listener) s.listener(event);
}

void Analytics::openFile(const std::filesystem::path& path) {
    auto& s = state();
    s.file.close();
    // Closing a stream that has no open file sets its fail bit, so the state is cleared before the
    // new file is opened.
    s.file.clear();
    s.path = path;
    // Appending keeps the lines of earlier runs, and binary mode keeps line ends as a bare newline
    // on Windows too.
    s.file.open(path, std::ios::app | std::ios::binary);
    if (!s.file.is_open())
        Log::error("analytics: cannot open " + path.string() + "; events are kept in memory only");
}

void Analytics::closeFile() { state().file.close(); }

void Analytics::setListener(std::function<void(const AnalyticsEvent&)> listener) {
    state().listener = std::move(listener);
}

const std::deque<AnalyticsEvent>& Analytics::events() { return state().events; }

// Counts only events still in memory, not those pushed out or cleared.
std::size_t Analytics::count(std::string_view name) {
    std::size_t n = 0;
    for (const auto& event : state().events) n += event.name == name ? 1 : 0;
    return n;
}

void Analytics::clear() { state().events.clear(); }

}  // namespace engine
