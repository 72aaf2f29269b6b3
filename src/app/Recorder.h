#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/InputCommand.h"
#include "engine/core/Math.h"
#include "engine/store/SettingsStore.h"

namespace app {

// Writes a recording: the seed, the store the run starts from, then every input the game saw,
// as script lines. Pointer input, the screen size and the frame time are taken from what the game
// will read in each frame, so swipes, taps, keys, the window's mouse and a window's uneven frames
// all come out as the raw events that rebuild the same frames when played back.
class Recorder {
public:
    // Throws std::runtime_error when the file cannot be written.
    Recorder(const std::filesystem::path& file, std::uint64_t seed, const std::vector<engine::Entry>& store);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Commands that do not act through the pointer (clicks, pause, adverts...).
    void command(const InputCommand& c);
    // Called just before frame `frame` runs: the pointer, the screen and the frame time (real
    // seconds) as that frame sees them.
    void capture(std::uint64_t frame, double frameTime);
    // The run ended before `frame`; a replay stops there too.
    void finish(std::uint64_t frame);

private:
    void write(const InputCommand& c);

    std::FILE* out_;
    engine::Vector2 lastPosition_{0, 0};
    int lastWidth_;
    int lastHeight_;
    double lastFrameTime_;
};

}  // namespace app
