#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FontFace.h"

namespace platform {

// Reads both faces of the game's font and rasterises printable ASCII in both weights on
// threads of its own, so the first screens' texts are ready by the time the window has opened
// instead of costing the first frame a glyph at a time.
class GlyphBaker {
public:
    static constexpr std::uint32_t kFirst = 32, kLast = 126;

    // Starts reading and rasterising at once, on `threads` threads.
    GlyphBaker(std::string regularPath, std::string boldPath, int threads);
    // Stops after the glyphs being rasterised and waits for its threads.
    ~GlyphBaker();
    GlyphBaker(const GlyphBaker&) = delete;
    GlyphBaker& operator=(const GlyphBaker&) = delete;

    // Waits until its threads have rasterised every glyph not taken before them.
    void finish();

    // The game's baker, started with the process; process() is null until then.
    static void startForProcess();
    static GlyphBaker* process();

    // Waits for the file; null with the reason in `error` when it could not be read.
    std::shared_ptr<const FontFace> face(bool bold, std::string& error);
    // A glyph rasterised ahead, waiting for it when a thread is on it. Each is handed out once:
    // nothing for a character outside printable ASCII, one already taken, or one no thread has
    // reached yet (the caller rasterises that itself, and no thread will).
    std::optional<GlyphBitmap> take(std::uint32_t codepoint, bool bold);

private:
    enum State : int { kWaiting, kBaking, kBaked, kTaken };
    struct Slot {
        std::atomic<int> state{kWaiting};
        GlyphBitmap bitmap;
    };
    struct Read {
        std::shared_ptr<const FontFace> face;
        std::string error;
    };
    static constexpr std::size_t kPerFace = kLast - kFirst + 1;

    void bake();

    std::shared_future<Read> regular_, bold_;
    std::array<Slot, 2 * kPerFace> slots_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::future<void>> threads_;
};

}  // namespace platform
