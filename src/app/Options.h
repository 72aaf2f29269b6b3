#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace app {

// One --set-store / --set-store-text value, applied to the store before the scene starts.
struct StoreSetting {
    std::string key;
    engine::EntryValue value;

    bool operator==(const StoreSetting&) const = default;
};

// What the player, tester or operator asked for on the command line.
struct Options {
    bool headless = false;
    // Frames to run; --seconds is turned into frames at 60 a second. Unset: until something quits.
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> config;
    std::vector<StoreSetting> storeSettings;  // in command-line order
    bool dumpStore = false;
    bool listButtons = false;  // print the scene's buttons and stop
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> trace;
    std::uint64_t traceEvery = 1;
    std::optional<std::filesystem::path> events;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
    bool autoplay = false;
    std::optional<int> runs;
    // The window's own options.
    bool fullscreen = false;
    int windowWidth = 1280;  // points
    int windowHeight = 720;
    std::optional<std::filesystem::path> screenshot;
    std::uint64_t screenshotFrame = 1;
};

// The outcome of reading the command line: options to run with, or an exit status (help was
// printed, or an error was).
struct ParsedOptions {
    std::optional<Options> options;
    int exitStatus = 0;
};

// Reads argv; prints help and errors itself. Errors give exit status 2.
ParsedOptions parseOptions(int argc, const char* const* argv);

// "KEY=INT" or "KEY=TEXT"; nullopt when the key is empty or the integer is not a 32-bit number.
std::optional<StoreSetting> parseStoreSetting(const std::string& text, bool integer);

}  // namespace app
