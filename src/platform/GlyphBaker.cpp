/*
 * Hands each glyph from the baking threads to a caller through one atomic state per slot, without
 * a lock. The constructor starts both file reads before the threads, which wait for the two faces
 * and then draw slot numbers from a shared counter. take() competes with them: whoever first moves
 * a slot out of kWaiting owns it, so bake() skips a lost slot while take() waits for its bitmap.
 */
#include "platform/GlyphBaker.h"

#include <algorithm>
#include <cctype>
#include <thread>

namespace platform {
namespace {

std::atomic<GlyphBaker*> g_process{nullptr};

// The first screens' titles and texts are mostly letters: those go first, then digits, then
// the rest of printable ASCII.
std::array<char, GlyphBaker::kLast - GlyphBaker::kFirst + 1> bakingOrder() {
    std::array<char, GlyphBaker::kLast - GlyphBaker::kFirst + 1> order{};
    std::size_t n = 0;
    auto add = [&](char from, char to) {
        for (char c = from; c <= to; ++c) order[n++] = c;
    };
    add('A', 'Z');
    add('a', 'z');
    add('0', '9');
    for (char c = GlyphBaker::kFirst; c <= static_cast<char>(GlyphBaker::kLast); ++c)
        if (!std::isalnum(static_cast<unsigned char>(c))) order[n++] = c;
    return order;
}

}  // namespace

GlyphBaker::GlyphBaker(std::string regularPath, std::string boldPath, int threads) {
    auto read = [](std::string path) {
        Read r;
        r.face = FontFace::read(path, r.error);
        return r;
    };
    regular_ = std::async(std::launch::async, read, std::move(regularPath)).share();
    bold_ = std::async(std::launch::async, read, std::move(boldPath)).share();
    for (int i = 0; i < threads; ++i) threads_.push_back(std::async(std::launch::async, [this] { bake(); }));
}

GlyphBaker::~GlyphBaker() {
    // The threads work on this object's slots, so they must end before its members are destroyed.
    stop_ = true;
    finish();
}

void GlyphBaker::finish() {
    for (auto& t : threads_) t.wait();
}

void GlyphBaker::startForProcess() {
    // An unknown core count of 0 still gives one thread; 16 halve to 8 and clamp to 4.
    static GlyphBaker baker(FontFace::kRegularPath, FontFace::kBoldPath,
                            static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u)));
    g_process = &baker;
}

GlyphBaker* GlyphBaker::process() { return g_process; }

std::shared_ptr<const FontFace> GlyphBaker::face(bool bold, std::string& error) {
    const Read& r = (bold ? bold_ : regular_).get();
    if (!r.face) error = r.error;
    return r.face;
}

void GlyphBaker::bake() {
    const std::shared_ptr<const FontFace> faces[2] = {regular_.get().face, bold_.get().face};
    // With either face missing, neither weight is baked: the slots stay kWaiting and take()
    // returns nothing.
    if (!faces[0] || !faces[1]) return;
    static const auto order = bakingOrder();
    // Both weights of each character in turn: titles are bold, texts regular.
    for (std::size_t i = next_++; i < slots_.size() && !stop_; i = next_++) {
        const std::size_t weight = i % 2;
        const auto character = static_cast<std::uint32_t>(order[i / 2]);
        // Regular glyphs come first, then bold: i = 1 is the bold 'A', slot 95 + (65 - 32) = 128.
        Slot& slot = slots_[weight * kPerFace + (character - kFirst)];
        int waiting = kWaiting;
        if (!slot.state.compare_exchange_strong(waiting, kBaking)) continue;
        slot.bitmap = faces[weight]->rasterise(character);
        // Set only once the bitmap is complete, since take() moves it out on seeing kBaked.
        slot.state = kBaked;
        slot.state.notify_all();
    }
}

std::optional<GlyphBitmap> GlyphBaker::take(std::uint32_t codepoint, bool bold) {
    if (codepoint < kFirst || codepoint > kLast) return std::nullopt;
    Slot& slot = slots_[(bold ? kPerFace : 0) + (codepoint - kFirst)];
    int state = kWaiting;
    // A failed exchange leaves the slot's actual state in `state` for the tests below.
    if (slot.state.compare_exchange_strong(state, kTaken)) return std::nullopt;
    if (state == kBaking) {
        slot.state.wait(kBaking);
        state = slot.state.load();
    }
    // Several callers may see kBaked; the one whose exchange succeeds gets the bitmap.
    if (state != kBaked || !slot.state.compare_exchange_strong(state, kTaken)) return std::nullopt;
    return std::move(slot.bitmap);
}

}  // namespace platform
