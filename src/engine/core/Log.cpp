/*
 * Keeps one process-wide log state and sends every line through write, which stores it in memory,
 * then echoes it to stderr, appends it to the open file and hands it to the listener. Each of the
 * last three is skipped when off or unset.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    std::ofstream file;
    bool echo = true;
    std::function<void(const LogLine&)> listener;
};

LogState& state() {
    static LogState s;
    return s;
}

// Keeps memory bounded over hour-long soak runs; tests only look at recent lines.
constexpr std::size_t kMaxKeptLines = 4096;

void write(LogLevel level, std::string_view text) {
    auto& s = state();
    // At 4096 lines the oldest 2048 go in one step, so the cost of shifting the rest comes once in
    // 2048 lines.
    if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.lines.push_back({level, std::string(text)});
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    if (s.file.is_open()) {
        s.file << prefix << text << '\n';
        // Flushed per line, so a crash of the game doesn't lose lines held in the stream's buffer.
        s.file.flush();
    }
    if (s.listener) s.listener(s.lines.back());
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Normal, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::openFile(const std::filesystem::path& path) {
    auto& s = state();
    // Opening a stream that is already open fails, so the old file is closed first.
    s.file.close();
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) error("cannot open log file " + path.string());
}

void Log::closeFile() { state().file.close(); }
void Log::setEchoToStderr(bool echo) { state().echo = echo; }
void Log::setListener(std::function<void(const LogLine&)> listener) { state().listener = std::move(listener); }
const std::vector<LogLine>& Log::lines() { return state().lines; }

bool Log::contains(std::string_view text) {
    for (const auto& line : state().lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() { state().lines.clear(); }

}  // namespace engine
